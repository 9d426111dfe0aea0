/*
 * Gathers a map zone's markers and shop point once, then answers from them whether the zone is
 * open and what it asks for. Init picks the marker with the smallest requirement, and both lock
 * queries read that one marker. Showing the zone switches its camera on, starts the day clock's
 * move and runs the achievement check, which itself goes through IsUnlocked.
 */
#include "meta/zonemap/ZoneUI.h"

#include "core/platform/Achievements.h"
#include "engine/object/GameObject.h"
#include "level/objectives/LevelObjectivesController.h"
#include "world/daycycle/DayTimeController.h"

namespace Game::UI::MainMenu {

using LevelSelector::LevelButton;
using LevelObjectives::LevelObjectivesController;

void ZoneUI::Awake() { Init(); }

void ZoneUI::Init() {
    if (isReady) return;
    isReady = true;
    if (!shopPoint) shopPoint = GetComponentInChildren<MovingShopPoint>(true);
    levelButtons.clear();
    firstLevelButton.Reset();
    // This start value is never compared: the first marker with data is taken because
    // firstLevelButton is still empty. Requirements of 5, 3 and 3 leave the second marker chosen,
    // with fewest at 3.
    int fewest = 0;
    for (LevelButton* button : gameObject().GetComponentsInChildren<LevelButton>(true)) {
        levelButtons.push_back(button);
        if (!button->Data()) continue;
        const int required = button->Data()->RequireAmountOfObjectivesToUnlock();
        // Strictly fewer: of equals the earliest stays.
        if (!firstLevelButton || required < fewest) {
            firstLevelButton = button;
            fewest = required;
        }
    }
}

MovingShopPoint* ZoneUI::ShopPoint() {
    Init();
    // Init searches only once, so a shop point that was missing then, or is gone since, is looked
    // for again here.
    if (!shopPoint) shopPoint = GetComponentInChildren<MovingShopPoint>(true);
    return shopPoint.Get();
}

void ZoneUI::SetVisible(bool value) {
    Init();
    if (Engine::GameObject* cam = vcam.Get()) cam->SetActive(value);
    if (!value) return;
    if (DayTimeController* dayTime = DayTimeController::Instance())
        dayTime->SetTimeAnimated(dayTimeType, kDayTimeAnimationSeconds);
    ExecuteUnlockAchievement();
}

bool ZoneUI::IsUnlocked() {
    Init();
    LevelButton* first = firstLevelButton.Get();
    if (!first || !first->Data()) return true;  // a zone without levels asks for nothing
    if (const LevelObjectivesController* objectives = LevelObjectivesController::Find())
        return objectives->IsLevelUnlocked(*first->Data());
    return LevelObjectivesController::IsLevelUnlocked(*first->Data(), 0);
}

int ZoneUI::RequiredAmountObjectivesToUnlock() {
    Init();
    LevelButton* first = firstLevelButton.Get();
    return first && first->Data() ? first->Data()->RequireAmountOfObjectivesToUnlock() : 0;
}

void ZoneUI::ExecuteUnlockAchievement() {
    if (!checkForAchievement) return;
    const ZoneTag* zone = GetZoneTag();
    if (!zone || zone->UnlockZoneAchievement() == Achievement::none) return;
    if (IsUnlocked()) Achievements::Unlock(zone->UnlockZoneAchievement());
}

}  // namespace Game::UI::MainMenu
