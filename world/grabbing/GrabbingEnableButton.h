#pragma once
// The button that switches grabbing on and off; its icon shows the current state.
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Game {

class Grabber;

class GrabbingEnableButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    std::shared_ptr<Engine::Sprite> enabledIcon;
    std::shared_ptr<Engine::Sprite> disabledIcon;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Flips grabbing (bound to the button).
    void Toggle();

    Engine::Button* Button() const { return button.Get(); }

private:
    void Subscribe();
    void Refresh(bool isActive);

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Grabber> grabber;
    std::uint64_t stateSubscription = 0;
};

}  // namespace Game
