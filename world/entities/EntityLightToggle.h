#pragma once
// The lamp switch every item carries: it lights (or darkens) the item's lamp areas, its own
// glowing parts and shows or hides its light objects. An item without any is unaffected.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "world/daycycle/DayTimeType.h"
#include "world/entities/IInteractable.h"

namespace Game {

class DayTimeController;
class Entity;
class EntityAutoUnlitAtDark;
class LightObject;

class EntityLightToggle : public Engine::Component, public IInteractable {
public:
    // Part of the item's set-up: collects the light objects and listens to the time of day.
    // Nothing is refreshed yet: the first refresh comes with the first time-of-day notice
    // after the level is built.
    void Setup(Game::Entity* owner);
    // Re-applies the lamp state to the item's areas, glowing parts and light objects (only
    // once set up).
    void Refresh();
    void Interact() override;
    void OnDestroy() override;

    bool IsLightOn() const { return isLightOn; }
    bool IsReady() const { return isReady; }
    const std::vector<Engine::Ref<LightObject>>& LightObjects() const { return lightObjects; }

private:
    void OnDayTimeChanged(DayTimeType dayTime);

    std::vector<Engine::Ref<LightObject>> lightObjects;
    Engine::Ref<EntityAutoUnlitAtDark> autoUnlitAtDark;
    Engine::Ref<Game::Entity> entity;
    bool isLightOn = true;
    bool isReady = false;
    Engine::Ref<DayTimeController> dayTimeController;
    std::uint64_t dayTimeSubscription = 0;
    // The time of day of the last refresh a notice made; notices come every frame, and the
    // lamp only changes when the time does (a tap refreshes by itself).
    std::optional<DayTimeType> refreshedAt;
};

}  // namespace Game
