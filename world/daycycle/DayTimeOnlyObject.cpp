/*
 * Follows the controller's time-of-day event from Start and switches the target on or off by the
 * flag that belongs to the announced time.
 */
#include "world/daycycle/DayTimeOnlyObject.h"

#include "world/daycycle/DayTimeController.h"

namespace Game {

void DayTimeOnlyObject::Start() {
    DayTimeController* c = DayTimeController::Instance();
    // Without a controller there is no subscription, and the target keeps the state it already
    // has.
    if (!c) return;
    controller = c;
    subscription = c->onDayTimeChanged.Subscribe(*this, [this](DayTimeType t) { OnDayTimeChanged(t); });
}

void DayTimeOnlyObject::OnDestroy() {
    // The controller may have been destroyed first, in which case there is nothing to leave.
    if (DayTimeController* c = controller.Get()) c->onDayTimeChanged.Remove(subscription);
    subscription = 0;
}

bool DayTimeOnlyObject::IsValidDayTime(DayTimeType dayTimeType) const {
    switch (dayTimeType) {
        case DayTimeType::Day: return dayOnly;
        case DayTimeType::Evening: return eveningOnly;
        case DayTimeType::Night: return nightOnly;
    }
    return false;
}

void DayTimeOnlyObject::OnDayTimeChanged(DayTimeType dayTimeType) {
    // Raised every frame: SetActive with the current state costs nothing.
    if (Engine::GameObject* t = target.Get()) t->SetActive(IsValidDayTime(dayTimeType));
}

}  // namespace Game
