#include "core/modals/ModalWindowButton.h"

namespace Game {

void ModalWindowButton::Awake() {
    if (auto* b = button.Get()) b->onClick.Subscribe(*this, [this] { OnClick(); });
}

void ModalWindowButton::Init(std::function<void(ModalWindowButton&)> onButtonPressed, const std::string& label,
                             std::function<void()> onAction, ModalButtonType type) {
    OnButtonPressed = std::move(onButtonPressed);
    action = std::move(onAction);
    ButtonType = type;
    if (auto* t = text.Get()) t->SetText(label.empty() ? kUnlabelledMark : label);
}

void ModalWindowButton::OnClick() {
    // Copies: the action may close and destroy the window, and with it this button.
    auto run = action;
    auto pressed = OnButtonPressed;
    if (run) run();
    if (pressed) pressed(*this);
}

void ModalWindowButton::Click() {
    if (auto* b = button.Get()) b->Click();
}

}  // namespace Game
