/*
 * A click puts this button's sprite on the shared image and hands its type to the time-of-day
 * controller, if there is one.
 */
#include "world/daycycle/DayTimeButton.h"

#include "world/daycycle/DayTimeController.h"

namespace Game {

void DayTimeButton::Awake() {
    if (Engine::Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { ChaneDayTime(); });
}

void DayTimeButton::ChaneDayTime() {
    if (Engine::Image* i = image.Get()) i->SetSprite(sprite);
    if (DayTimeController* controller = DayTimeController::Instance()) controller->SetTime(type);
}

}  // namespace Game
