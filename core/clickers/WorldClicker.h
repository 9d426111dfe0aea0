#pragma once
// The scene's pointer for world click targets: each frame it hovers the target under the
// world cursor (enter, exit), and it clicks the target under the cursor when the input
// service reports a release. Nothing happens while gameplay input is suspended, and a release
// over the UI, or just after the pointer left it, clicks nothing.
#include "core/clickers/WorldClickable.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {

class InputController;

class WorldClicker : public Engine::Component {
public:
    static constexpr float kFindRadius = 0.01f;  // world units around the cursor

    Engine::Ref<WorldClickable> currentWorldClickable;  // the hovered target, or none

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void TryClick();

private:
    InputController* Input() const;
    WorldClickable* FindUnderCursor(const InputController& input) const;
    void ExitCurrent();

    Engine::Ref<InputController> input_;
    std::uint64_t releasedSubscription_ = 0;
};

}  // namespace Game
