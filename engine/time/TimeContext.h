#pragma once
// The clock, scheduler and routine runner that static calls (Time::deltaTime(),
// Scheduler::DelayedCall, RoutineRunner::Current()) reach. The layer above that owns them (the
// world) installs its own on construction and puts the previous ones back when it goes, so the
// time layer never needs to know what a world is.
namespace Engine {

struct Clock;
class Scheduler;
class RoutineRunner;

struct TimeContext {
    Clock* clock = nullptr;
    Scheduler* scheduler = nullptr;
    RoutineRunner* routines = nullptr;

    // The installed context (all null when nothing is running).
    static const TimeContext& Current();
    // Installs context and returns the one it replaces.
    static TimeContext Install(const TimeContext& context);

    // The installed clock; a logged error and an abort when none is (an engine call came
    // before anything that keeps time was made).
    static Clock& CurrentClock();
};

}  // namespace Engine
