/*
 * Looks up a sprite renderer among its children and, in level play or the level editor, enables or
 * disables it by the flag of each announced time of day.
 */
#include "world/daycycle/DayTimeOnlySpriteRenderer.h"

#include "core/startup/Global.h"
#include "world/daycycle/DayTimeController.h"

namespace Game {

bool DayTimeOnlySpriteRenderer::InLevelState() {
    const GameState state = Global::GameState();
    return state == GameState::Gameplay || state == GameState::LevelEditor;
}

void DayTimeOnlySpriteRenderer::Awake() {
    spriteRenderer = GetComponentInChildren<Engine::SpriteRenderer>(true);
    // In other game states nothing is subscribed, so the renderer stays as it was set up; it has
    // been looked up by then in any case.
    if (!InLevelState()) return;
    DayTimeController* c = DayTimeController::Instance();
    if (!c) return;
    controller = c;
    subscription = c->onDayTimeChanged.Subscribe(*this, [this](DayTimeType t) { OnDayTimeChanged(t); });
}

void DayTimeOnlySpriteRenderer::OnDestroy() {
    if (!InLevelState()) return;
    if (DayTimeController* c = controller.Get()) c->onDayTimeChanged.Remove(subscription);
    subscription = 0;
}

bool DayTimeOnlySpriteRenderer::IsValidDayTime(DayTimeType dayTimeType) const {
    switch (dayTimeType) {
        case DayTimeType::Day: return dayOnly;
        case DayTimeType::Evening: return eveningOnly;
        case DayTimeType::Night: return nightOnly;
    }
    return false;
}

void DayTimeOnlySpriteRenderer::OnDayTimeChanged(DayTimeType dayTimeType) {
    // Only the drawing is switched; the object itself stays active.
    if (Engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetEnabled(IsValidDayTime(dayTimeType));
}

}  // namespace Game
