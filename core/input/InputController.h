#pragma once
// The input service. Gameplay input is suspended while any named key holds it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "foundation/utils/IService.h"

namespace Game {

class InputController : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    // Suspends gameplay input under key; a key already held counts once.
    void Stop(const std::string& key);
    // Removes key when held; input is active again once no key remains.
    void Resume(const std::string& key);
    bool IsActive() const { return stopKeys.empty(); }
    const std::vector<std::string>& StopKeys() const { return stopKeys; }

private:
    std::vector<std::string> stopKeys;
};

}  // namespace Game
