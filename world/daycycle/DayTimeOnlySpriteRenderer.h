#pragma once
// Draws its sprite only at the enabled times of day (by default evening and night), in level
// play and in the level editor. The renderer is switched at every time-of-day notice; nothing
// is applied before the first one.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "world/daycycle/DayTimeType.h"

namespace Game {

class DayTimeController;

class DayTimeOnlySpriteRenderer : public Engine::Component {
public:
    bool dayOnly = false;
    bool eveningOnly = true;
    bool nightOnly = true;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;  // the first one below, found when created

    void Awake() override;
    void OnDestroy() override;

    bool IsValidDayTime(DayTimeType dayTimeType) const;

private:
    static bool InLevelState();
    void OnDayTimeChanged(DayTimeType dayTimeType);

    Engine::Ref<DayTimeController> controller;
    std::uint64_t subscription = 0;
};

}  // namespace Game
