#include "core/modals/SimpleToastModalWindow.h"

#include "engine/Scheduler.h"

namespace Game {

SimpleToastModalWindow& SimpleToastModalWindow::SetDelay(float seconds) {
    Delay = seconds;
    return *this;
}

SimpleToastModalWindow& SimpleToastModalWindow::Show() {
    ModalWindow::Show();
    if (Delay > 0) {
        Engine::Ref<SimpleToastModalWindow> self(this);
        Engine::Scheduler::DelayedCall(
            Delay,
            [self] {
                if (auto* w = self.Get()) w->Close();
            },
            this);
    }
    return *this;
}

}  // namespace Game
