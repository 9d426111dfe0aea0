/*
 * Waits for the level-ready signal and then picks the sprite that matches the controller's time of
 * day; later changes of the time do not reach the icon from here.
 */
#include "world/daycycle/DayTimeButtonsController.h"

#include "world/daycycle/DayTimeController.h"
#include "world/entities/LevelReadySignal.h"

namespace Game {

void DayTimeButtonsController::Awake() {
    loadSubscription = LevelReadySignal::onLevelReady().Subscribe(*this, [this] { OnLevelLoaded(); });
    subscribed = true;
}

void DayTimeButtonsController::OnDestroy() {
    // The flag makes sure that only a subscription made in Awake is removed, and only once.
    if (subscribed) LevelReadySignal::onLevelReady().Remove(loadSubscription);
    subscribed = false;
}

void DayTimeButtonsController::OnLevelLoaded() {
    Engine::Image* icon = image.Get();
    const DayTimeController* controller = DayTimeController::Instance();
    if (!icon || !controller) return;
    switch (controller->CurrentDayTime()) {
        case DayTimeType::Day: icon->SetSprite(daySprite); break;
        case DayTimeType::Evening: icon->SetSprite(eveningSprite); break;
        case DayTimeType::Night: icon->SetSprite(nightSprite); break;
    }
}

}  // namespace Game
