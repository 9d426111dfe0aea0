/*
 * Hands the chosen index to a callback once, after the window has closed. The OK button leads to
 * Submit, which reads the choice before closing.
 */
#include "core/modals/DropdownModalWindow.h"

namespace Game {

DropdownModalWindow& DropdownModalWindow::Setup(std::function<void(int)> onDone,
                                                const std::vector<std::string>& options) {
    onSubmit = std::move(onDone);
    if (auto* d = dropdown.Get()) d->AddOptions(options);
    return *this;
}

void DropdownModalWindow::Submit() {
    const int chosen = dropdown ? dropdown->value() : 0;
    auto submit = std::move(onSubmit);
    // Emptying the member means a second Submit reports nothing.
    onSubmit = {};
    Close();
    if (submit) submit(chosen);
}

void DropdownModalWindow::Awake() {
    ModalWindow::Awake();
    Engine::Ref<DropdownModalWindow> self(this);
    if (auto* b = okButton.Get())
        b->onClick.Subscribe(*this, [self] {
            if (auto* w = self.Get()) w->UI_OkButton();
        });
}

}  // namespace Game
