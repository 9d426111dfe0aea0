#pragma once
// Picks the loading tips so that each is shown once before any repeats, across runs as far as
// the save file was written.
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace Game {

class TipsController : public Engine::Component {
public:
    std::vector<std::string> keys;  // terms of the "Tips" category

    // The translated text of the next tip; empty when there are no keys.
    std::string GetTip();

private:
    std::vector<std::string> keyPool;
    bool isReady = false;
};

}  // namespace Game
