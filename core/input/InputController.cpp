#include "core/input/InputController.h"

#include <algorithm>

namespace Game {

void InputController::Stop(const std::string& key) {
    if (std::find(stopKeys.begin(), stopKeys.end(), key) == stopKeys.end()) stopKeys.push_back(key);
}

void InputController::Resume(const std::string& key) {
    auto it = std::find(stopKeys.begin(), stopKeys.end(), key);
    if (it != stopKeys.end()) stopKeys.erase(it);
}

}  // namespace Game
