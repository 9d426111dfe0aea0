/*
 * Picks an icon by mood, shows the notice and starts its closing timer. SetIcon and SetDelay
 * belong before Show, which reads both the sprite and Delay.
 */
#include "core/modals/ToastModalWindow.h"

#include "engine/time/Scheduler.h"

namespace Game {

ToastModalWindow& ToastModalWindow::SetIcon(ModalButtonType type) {
    auto* image = iconImage.Get();
    if (!image) return *this;
    switch (type) {
        case ModalButtonType::Danger: image->SetSprite(negativeSprite); break;
        case ModalButtonType::Warning: image->SetSprite(warningSprite); break;
        case ModalButtonType::Normal:
        case ModalButtonType::Success: image->SetSprite(positiveSprite); break;
    }
    return *this;
}

ToastModalWindow& ToastModalWindow::SetDelay(float seconds) {
    Delay = seconds;
    return *this;
}

ToastModalWindow& ToastModalWindow::Show() {
    // Without a sprite the icon's whole object is switched off; a later Show switches it on again
    // once a sprite is set.
    if (auto* image = iconImage.Get()) image->gameObject().SetActive(image->sprite() != nullptr);
    ModalWindow::Show();
    CloseAfter(Delay);
    return *this;
}

}  // namespace Game
