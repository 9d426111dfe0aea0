#pragma once
// Placed in the first scene: makes sure the global object exists and, from a start-up scene,
// moves on to the configured scene behind the fader. In any other scene (one started on its
// own) it only makes sure of the global object, and lifts the cover it put up.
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
