#pragma once
// One zone of the main menu's map: its story-level markers, its virtual camera (live only
// while the zone is shown), its time of day and where the shop building stands in it. A zone
// is unlocked when its first level (the one asking for the fewest objectives) is.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "foundation/tagging/GenericTagSet.h"
#include "level/objectives/LevelButton.h"
#include "meta/zonemap/MovingShopPoint.h"
#include "world/daycycle/DayTimeType.h"
#include "world/zones/ZoneTag.h"
#include "world/zones/ZoneTagGroup.h"

namespace Game::UI::MainMenu {

class ZoneUI : public Engine::Component {
public:
    static constexpr float kDayTimeAnimationSeconds = 0.75f;

    // Its first tag names the zone.
    Quellis::Tagging::GenericTagSet<ZoneTag> zoneTagSet;
    Engine::Ref<Engine::GameObject> vcam;  // the object of the zone's virtual camera
    bool checkForAchievement = true;       // report the zone's unlock achievement when shown
    DayTimeType dayTimeType = DayTimeType::Day;
    Engine::Ref<MovingShopPoint> shopPoint;  // found below the zone when not set
    std::vector<Engine::Ref<LevelSelector::LevelButton>> levelButtons;  // found below the zone
    Engine::Ref<LevelSelector::LevelButton> firstLevelButton;

    const ZoneTag* GetZoneTag() const { return zoneTagSet.GetFirstValidTag(); }
    MovingShopPoint* ShopPoint();
    bool IsReady() const { return isReady; }

    void Awake() override;

    // Once: finds the shop point and the markers below the zone and picks the first level.
    void Init();
    // Shown or hidden: its camera follows; when shown, the day clock moves to the zone's time
    // and its unlock achievement is checked.
    void SetVisible(bool value);
    bool IsUnlocked();
    // Objectives the zone's first level asks for (0 without markers).
    int RequiredAmountObjectivesToUnlock();
    void ExecuteUnlockAchievement();

private:
    bool isReady = false;
};

}  // namespace Game::UI::MainMenu
