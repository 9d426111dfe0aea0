#pragma once
// Shows its target only at the enabled times of day (by default evening and night). The
// target is switched at every time-of-day notice from the start on; nothing is applied before
// the first one.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "world/daycycle/DayTimeType.h"

namespace Game {

class DayTimeController;

class DayTimeOnlyObject : public Engine::Component {
public:
    bool dayOnly = false;
    bool eveningOnly = true;
    bool nightOnly = true;
    Engine::Ref<Engine::GameObject> target;

    void Start() override;
    void OnDestroy() override;

    bool IsValidDayTime(DayTimeType dayTimeType) const;

private:
    void OnDayTimeChanged(DayTimeType dayTimeType);

    Engine::Ref<DayTimeController> controller;
    std::uint64_t subscription = 0;
};

}  // namespace Game
