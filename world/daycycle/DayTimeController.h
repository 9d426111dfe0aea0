#pragma once
// Names the time of day from the day clock: each clock notification is matched against the
// ratios of Day, Evening and Night, and onDayTimeChanged is raised with the name, changed or
// not (so its listeners run every frame while the clock runs). Also sets the clock to a named
// time, at once or animated.
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "world/daycycle/DayTimeType.h"
#include "world/daycycle/IDayCycleTimeUpdatable.h"

namespace Game {

class DayCycleTime;

class DayTimeController : public Engine::Component, public IDayCycleTimeUpdatable {
public:
    float dayTime = 0.5f;      // the ratio named Day
    float eveningTime = 0.8f;  // the ratio named Evening
    float nightTime = 1.0f;    // the ratio named Night
    Engine::Event<DayTimeType> onDayTimeChanged;

    // The recorded controller, else the first one found in the scene (then recorded).
    static DayTimeController* Instance();

    DayTimeType CurrentDayTime() const { return currentDayTime; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateTime(float timeRatio) override;

    // Puts the clock at ratio and tells the clock's listeners at once.
    void SetTime(float ratio);
    // The ratio of the named time; a value outside the enumeration does nothing.
    void SetTime(DayTimeType dayTimeType);
    // A level's stored time by name, letter case ignored; a text that names no time gives Day.
    void SetTime(std::string_view daytime);
    void SetDay() { SetTime(dayTime); }
    void SetEvening() { SetTime(eveningTime); }
    void SetNight() { SetTime(nightTime); }

    // Moves the clock from where it is to the named time over duration seconds (the tween
    // library's default ease), telling the listeners at every step. A value outside the
    // enumeration goes to the end of the day.
    void SetTimeAnimated(DayTimeType dayTimeType, float duration);
    bool IsAnimating() const { return timeTween.IsActive(); }

private:
    DayTimeType currentDayTime = DayTimeType::Day;
    Engine::TweenHandle timeTween;
    Engine::Ref<DayCycleTime> clock;  // the clock this controller listens to

    static inline Engine::Ref<DayTimeController> instance;
};

}  // namespace Game
