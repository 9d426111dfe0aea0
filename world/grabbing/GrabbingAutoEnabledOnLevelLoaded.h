#pragma once
// Switches grabbing on once a gameplay or editor level is ready: when the level's builder
// announces it, or when the scene change that opened the level has finished.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {

class SceneController;

class GrabbingAutoEnabledOnLevelLoaded : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // What both announcements run.
    void EnableIfLevelState();

private:
    Engine::Ref<SceneController> scenes;
    std::uint64_t sceneSubscription = 0;
    std::uint64_t readySubscription = 0;
};

}  // namespace Game
