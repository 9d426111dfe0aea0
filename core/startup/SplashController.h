#pragma once
// Placed in the splash scene: after a wait, loads the next scene directly (no fade).
#include <string>

#include "engine/object/Component.h"

namespace Game {

class SplashController : public Engine::Component {
public:
    std::string sceneName = "MainMenu_Landscape";
    bool autoLoad = true;
    float waitTime = 1.0f;

    void Start() override;
};

}  // namespace Game
