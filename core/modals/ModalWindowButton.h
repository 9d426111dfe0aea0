#pragma once
// One button of a modal window: runs its action, then tells its window it was pressed (the
// window closes), so every button closes the window it sits in.
#include <functional>
#include <string>

#include "core/modals/ModalButtonType.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game {

class ModalWindowButton : public Engine::Component {
public:
    // What a button given no label shows, so that it never reads as a blank bar.
    static constexpr const char* kUnlabelledMark = "\u2713";

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::GameObject> raycastTargetObject;
    std::function<void(ModalWindowButton&)> OnButtonPressed;
    std::function<void()> action;
    ModalButtonType ButtonType = ModalButtonType::Normal;

    void Awake() override;

    void Init(std::function<void(ModalWindowButton&)> onButtonPressed, const std::string& label,
              std::function<void()> onAction, ModalButtonType type);
    // The action first, then the window's pressed callback.
    void OnClick();
    // As a player's press would: through the engine button, once.
    void Click();

    ModalButtonType GetButtonType() const { return ButtonType; }
    Engine::GameObject* RaycastTargetObject() const { return raycastTargetObject.Get(); }
};

}  // namespace Game
