/*
 * Advances a running time each frame and passes it to the registered listeners as a ratio of the
 * day. Update and SetTime01 both end in UpdateRegisteredObjects, which divides by
 * dayDurationInSeconds; Awake and Apply therefore refuse a length that is not finite and above 0.
 * Stop and Resume work through a list of tags whose callbacks flip isTimerStopped, and only Update
 * reads that flag.
 */
#include "world/daycycle/DayCycleTime.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "world/daycycle/DayCycleTimeSettings.h"
#include "world/daycycle/IDayCycleTimeUpdatable.h"

namespace Game {

namespace {
// Whole hours and minutes of a ratio, in single precision. A ratio that is not a number, or so
// large that its hours would not fit, reads as midnight.
bool SplitRatio(float ratio, int& hours, int& minutes) {
    const float dayHours = ratio * 24.0f;
    // The bound keeps the casts to int below defined, since converting a float that does not fit
    // is undefined behaviour.
    if (!std::isfinite(dayHours) || std::fabs(dayHours) > 1.0e6f) {
        hours = minutes = 0;
        return false;
    }
    // A ratio of 0.8 gives 19.2 hours, so 19 and 12 minutes. Rounding down also makes minutes
    // count forward for negative ratios: -0.26 gives -6.24 hours, read as hour -7 and minute 45.
    const float wholeHours = std::floor(dayHours);
    hours = static_cast<int>(wholeHours);
    minutes = static_cast<int>(std::floor((dayHours - wholeHours) * 60.0f));
    return true;
}
}  // namespace

DayCycleTime* DayCycleTime::Instance() {
    if (DayCycleTime* recorded = instance.Get()) return recorded;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    DayCycleTime* found = Engine::FindObjectOfType<DayCycleTime>();
    // A failed search records null, so the next call searches again.
    instance = found;
    return found;
}

void DayCycleTime::Apply(const DayCycleTimeSettings& settings) {
    if (settings.dayDurationInSeconds > 0 && std::isfinite(settings.dayDurationInSeconds))
        dayDurationInSeconds = settings.dayDurationInSeconds;
    else
        Engine::Log::Error("Day clock: a day of " + std::to_string(settings.dayDurationInSeconds) +
                           " s cannot run; the clock keeps its day of " + std::to_string(dayDurationInSeconds) + " s");
    speed = settings.speed;
    startTime = settings.startTime;
    // Computed after the length is settled, because the start is a share of it: 0.35 of 600 s is
    // 210 s. Listeners hear of it at the next round, not here.
    currentTimeInSeconds = startTime * dayDurationInSeconds;
}

Quellis::Utils::TagListExecutionEvents& DayCycleTime::TagListExecutionEvents() {
    // Covers a Stop or Resume that comes before Awake has made the list.
    if (!stopKeys) stopKeys.emplace([this] { isTimerStopped = true; }, [this] { isTimerStopped = false; });
    return *stopKeys;
}

void DayCycleTime::Awake() {
    instance = this;
    stopKeys.emplace([this] { isTimerStopped = true; }, [this] { isTimerStopped = false; });
    // The negated comparison also catches a length that is not a number.
    if (!(dayDurationInSeconds > 0) || !std::isfinite(dayDurationInSeconds)) {
        Engine::Log::Error("Day clock: a day of " + std::to_string(dayDurationInSeconds) +
                           " s cannot run; a day of 600 s is used");
        dayDurationInSeconds = 600;
    }
    currentTimeInSeconds = startTime * dayDurationInSeconds;
}

void DayCycleTime::Update() {
    if (isTimerStopped) return;
    // The test for a new day is strict, so a clock set to ratio 1 stays at the full day until a
    // running frame carries it past.
    currentTimeInSeconds += Engine::Time::deltaTime() * speed;
    // A new day starts from midnight: the overshoot of the frame that crossed it is dropped.
    if (currentTimeInSeconds > dayDurationInSeconds) currentTimeInSeconds = 0;
    UpdateRegisteredObjects();
}

void DayCycleTime::OnDestroy() {
    // A clock that is not the recorded one must leave the record of the other alone.
    if (instance.Get() == this) instance.Reset();
}

void DayCycleTime::RegisterUpdate(IDayCycleTimeUpdatable* updatable) {
    if (!updatable) return;
    // The id is taken now, while the listener is alive, so that a round can test it without
    // touching a dangling pointer. A listener that is no Engine::Object has no such test and must
    // unregister before it dies.
    const auto* object = dynamic_cast<const Engine::Object*>(updatable);
    dayCycleTimeUpdatables.push_back({updatable, object ? object->GetId() : Engine::ObjectId{}});
}

void DayCycleTime::UnregisterUpdate(IDayCycleTimeUpdatable* updatable) {
    for (auto it = dayCycleTimeUpdatables.begin(); it != dayCycleTimeUpdatables.end(); ++it) {
        if (it->updatable != updatable) continue;
        // A listener may leave while the listeners are being told: its slot is emptied now and
        // dropped once the round is over, so the round neither skips nor repeats anyone.
        if (notifying > 0) {
            it->updatable = nullptr;
            removedWhileNotifying = true;
        } else {
            dayCycleTimeUpdatables.erase(it);
        }
        return;
    }
}

std::size_t DayCycleTime::ListenerCount() const {
    std::size_t count = 0;
    for (const Listener& l : dayCycleTimeUpdatables)
        if (l.updatable) ++count;
    return count;
}

void DayCycleTime::Stop(const std::string& tag) { TagListExecutionEvents().Add(tag); }

void DayCycleTime::Resume(const std::string& tag) { TagListExecutionEvents().Remove(tag); }

void DayCycleTime::SetTime01(float ratio) {
    // Works on a stopped clock too, as isTimerStopped is not consulted.
    currentTimeInSeconds = dayDurationInSeconds * ratio;
    UpdateRegisteredObjects();
}

void DayCycleTime::UpdateRegisteredObjects() {
    const float ratio = currentTimeInSeconds / dayDurationInSeconds;
    // A listener may call SetTime01 and start a nested round. The inner round sends the new ratio,
    // then the outer one goes on with the ratio it computed at its start.
    ++notifying;
    // Listeners that register during the round are told from the next one.
    const std::size_t count = dayCycleTimeUpdatables.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a listener that registers another can make the vector reallocate during
        // the call.
        const Listener listener = dayCycleTimeUpdatables[i];
        if (!listener.updatable) continue;
        if (listener.owner.IsValid() && !Engine::IsAlive(listener.owner)) continue;
        listener.updatable->UpdateTime(ratio);
    }
    // Only the outermost round erases emptied slots; doing so in a nested one would shift the
    // indices the outer loop still uses.
    if (--notifying == 0 && removedWhileNotifying) {
        std::erase_if(dayCycleTimeUpdatables, [](const Listener& l) { return l.updatable == nullptr; });
        removedWhileNotifying = false;
    }
}

std::string DayCycleTime::GetCurrentTimeAsString() const { return GetTimeAsString(CurrentDayRatio()); }

std::string DayCycleTime::GetTimeAsString(float ratio) {
    int hours = 0, minutes = 0;
    SplitRatio(ratio, hours, minutes);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", hours, minutes);
    return text;
}

int DayCycleTime::GetHourFromRatio(float ratio) {
    int hours = 0, minutes = 0;
    SplitRatio(ratio, hours, minutes);
    return hours;
}

int DayCycleTime::GetMinuteFromRatio(float ratio) {
    int hours = 0, minutes = 0;
    SplitRatio(ratio, hours, minutes);
    return minutes;
}

}  // namespace Game
