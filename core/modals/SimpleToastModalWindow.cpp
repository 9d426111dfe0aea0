/*
 * Shows the notice, then starts its closing timer from Delay, so SetDelay has to come before Show.
 */
#include "core/modals/SimpleToastModalWindow.h"

#include "engine/time/Scheduler.h"

namespace Game {

SimpleToastModalWindow& SimpleToastModalWindow::SetDelay(float seconds) {
    Delay = seconds;
    return *this;
}

SimpleToastModalWindow& SimpleToastModalWindow::Show() {
    ModalWindow::Show();
    CloseAfter(Delay);
    return *this;
}

}  // namespace Game
