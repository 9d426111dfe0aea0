/*
 * Translates clock ratios into a named time of day, and named times back into clock ratios. Awake
 * registers with the day clock, whose rounds call UpdateTime, which stores the name and raises
 * onDayTimeChanged. The setters never write currentDayTime themselves: they move the clock, and
 * the name follows from the round that this starts.
 */
#include "world/daycycle/DayTimeController.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "foundation/utils/CompareUtil.h"
#include "world/daycycle/CurrentDayTime.h"
#include "world/daycycle/DayCycleTime.h"

namespace Game {

namespace {
// How far a ratio may lie from a named one and still take its name: with Day at 0.5, 0.45 is Day,
// while 0.65 is neither Day nor Evening.
constexpr float kNamingTolerance = 0.1f;
}

DayTimeController* DayTimeController::Instance() {
    if (DayTimeController* recorded = instance.Get()) return recorded;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    DayTimeController* found = Engine::FindObjectOfType<DayTimeController>();
    instance = found;
    return found;
}

void DayTimeController::Awake() {
    instance = this;
    // The items read the time of day through this hook while a controller lives.
    CurrentDayTime::SetSource([] {
        const DayTimeController* controller = instance.Get();
        return controller ? controller->currentDayTime : DayTimeType::Day;
    });
    if (DayCycleTime* dayClock = DayCycleTime::Instance()) {
        // Kept so that OnDestroy unregisters from this very clock, whichever one is recorded by
        // then.
        clock = dayClock;
        dayClock->RegisterUpdate(this);
    } else {
        Engine::Log::Warning("Day time: the scene has no day clock; the time of day stays " +
                             std::string(DayTimeTypeName(currentDayTime)));
    }
}

// The tween's callback captures this controller, so it must not go on running after the controller
// is switched off.
void DayTimeController::OnDisable() { timeTween.Kill(); }

void DayTimeController::OnDestroy() {
    if (DayCycleTime* dayClock = clock.Get()) dayClock->UnregisterUpdate(this);
    // If another controller has since been recorded, the record and the hook are left to it.
    if (instance.Get() == this) {
        instance.Reset();
        CurrentDayTime::SetSource({});
    }
}

void DayTimeController::UpdateTime(float timeRatio) {
    using Quellis::Utils::CompareUtil;
    // The first match wins, so Evening goes before Night where their ranges meet. A ratio that
    // matches none keeps the last name: after midnight, 0.1 still counts as Night.
    if (CompareUtil::AlmostEqual(dayTime, timeRatio, kNamingTolerance))
        currentDayTime = DayTimeType::Day;
    else if (CompareUtil::AlmostEqual(eveningTime, timeRatio, kNamingTolerance))
        currentDayTime = DayTimeType::Evening;
    else if (CompareUtil::AlmostEqual(nightTime, timeRatio, kNamingTolerance))
        currentDayTime = DayTimeType::Night;
    onDayTimeChanged.Invoke(currentDayTime);
}

void DayTimeController::SetTime(float ratio) {
    DayCycleTime* dayClock = clock.Get();
    if (!dayClock) dayClock = DayCycleTime::Instance();
    if (!dayClock) {
        Engine::Log::Warning("Day time: no day clock to set to " + std::to_string(ratio));
        return;
    }
    dayClock->SetTime01(ratio);
}

void DayTimeController::SetTime(DayTimeType dayTimeType) {
    switch (dayTimeType) {
        case DayTimeType::Day: SetTime(dayTime); return;
        case DayTimeType::Evening: SetTime(eveningTime); return;
        case DayTimeType::Night: SetTime(nightTime); return;
    }
}

void DayTimeController::SetTime(std::string_view daytime) {
    const std::optional<DayTimeType> parsed = ParseDayTimeType(daytime);
    if (!parsed)
        Engine::Log::Warning("Day time: '" + std::string(daytime) + "' names no time of day; it is read as Day");
    SetTime(parsed.value_or(DayTimeType::Day));
}

void DayTimeController::SetTimeAnimated(DayTimeType dayTimeType, float duration) {
    // An earlier animation would otherwise keep writing its own ratios to the clock alongside the
    // new one.
    timeTween.Kill();
    float target = 1;
    switch (dayTimeType) {
        case DayTimeType::Day: target = dayTime; break;
        case DayTimeType::Evening: target = eveningTime; break;
        case DayTimeType::Night: target = nightTime; break;
    }
    DayCycleTime* dayClock = clock.Get();
    if (!dayClock) dayClock = DayCycleTime::Instance();
    if (!dayClock) {
        Engine::Log::Warning(std::string("Day time: no day clock to move to ") + DayTimeTypeName(dayTimeType));
        return;
    }
    // Each step sets an absolute ratio, which overrides what the running clock has added in
    // between. A target behind the present ratio, such as 0.8 to 0.5, runs the day backwards.
    timeTween = Engine::Tween::Float(this, dayClock->CurrentDayRatio(), target, duration,
                                     [this](float value) { SetTime(value); });
}

}  // namespace Game
