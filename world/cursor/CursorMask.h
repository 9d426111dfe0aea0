#pragma once
// A sprite mask that travels with the world cursor, so sprites drawn only outside (or inside)
// masks open a window around the pointer. It exists for mouse play in level scenes only: after
// its start and after every finished scene change it switches its object on exactly when touch
// is not in use and the game is in play or in the level editor; while on, the mask is drawn
// only while the pointer is not over the user interface.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Engine {
class SpriteMask;
}

namespace Game {

class InputController;
class SceneController;

class CursorMask : public Engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsEnabled() const { return isEnabled; }
    Engine::SpriteMask* Mask() const { return mask.Get(); }

private:
    void Refresh();
    InputController* Input();

    Engine::Ref<Engine::SpriteMask> mask;
    bool isEnabled = false;
    Engine::Ref<InputController> input;
    Engine::Ref<SceneController> scenes;
    std::uint64_t sceneSubscription = 0;
};

}  // namespace Game
