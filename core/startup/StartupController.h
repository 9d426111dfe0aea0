#pragma once
// Placed in the first scene: makes sure the global object exists and, from a start-up scene,
// moves on to the configured scene behind the fader.
#include <string>

#include "engine/object/Component.h"

namespace Game {

class StartupController : public Engine::Component {
public:
    std::string sceneName = "MainMenu";
    bool autoLoad = true;

    void Awake() override;
    void Start() override;

private:
    static void RequestScene(const std::string& sceneName);
};

}  // namespace Game
