#pragma once
// The day clock of a scene that shows the world. It turns a running time into the ratio of
// the day (0 to 1) and tells its listeners that ratio every frame while it runs.
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "foundation/utils/TagListExecutionEvents.h"

namespace Game {

class IDayCycleTimeUpdatable;
struct DayCycleTimeSettings;

class DayCycleTime : public Engine::Component {
public:
    float dayDurationInSeconds = 600;  // length of one day, above 0
    float speed = 1;                   // clock seconds per second of game time
    float startTime = 0.35f;           // ratio of the day at which the clock starts
    bool isTimerStopped = false;

    // The clock of the open scene: the recorded one, else the first found (then recorded).
    static DayCycleTime* Instance();

    // Takes a scene's clock settings and puts the clock at their start time. A day length that
    // is not above 0 is logged and the current one kept.
    void Apply(const DayCycleTimeSettings& settings);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    float CurrentTimeInSeconds() const { return currentTimeInSeconds; }
    float CurrentDayRatio() const { return currentTimeInSeconds / dayDurationInSeconds; }
    Quellis::Utils::TagListExecutionEvents& TagListExecutionEvents();

    // Listeners are told in the order they registered. A listener that is a component is
    // skipped once it is destroyed, even if it never unregistered.
    void RegisterUpdate(IDayCycleTimeUpdatable* updatable);
    // Removes the first occurrence.
    void UnregisterUpdate(IDayCycleTimeUpdatable* updatable);
    std::size_t ListenerCount() const;

    // The clock halts when the first key is added and runs again when the last is removed.
    void Stop(const std::string& tag);
    void Resume(const std::string& tag);

    // Puts the clock at ratio of the day and tells the listeners at once.
    void SetTime01(float ratio);
    void UpdateRegisteredObjects();

    std::string GetCurrentTimeAsString() const;
    // "H:MM" on a 24-hour clock: 0.25 reads "6:00", 0.5 "12:00", 0.999 "23:58".
    static std::string GetTimeAsString(float ratio);
    static int GetHourFromRatio(float ratio);
    static int GetMinuteFromRatio(float ratio);

private:
    struct Listener {
        IDayCycleTimeUpdatable* updatable;
        Engine::ObjectId owner;  // the listener's component, if it is one
    };

    float currentTimeInSeconds = 0;
    std::vector<Listener> dayCycleTimeUpdatables;
    int notifying = 0;          // depth of UpdateRegisteredObjects in progress
    bool removedWhileNotifying = false;
    // Made when the clock is created: its callbacks point at this clock, not at a template's.
    std::optional<Quellis::Utils::TagListExecutionEvents> stopKeys;

    static inline Engine::Ref<DayCycleTime> instance;
};

}  // namespace Game
