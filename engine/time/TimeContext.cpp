/*
 * Keeps one process-wide slot of clock, scheduler and routine pointers that an owner swaps in and
 * later restores.
 */
#include "engine/time/TimeContext.h"

#include <cstdlib>

#include "engine/base/Log.h"

namespace Engine {

namespace {
TimeContext& Installed() {
    static TimeContext context;
    return context;
}
}  // namespace

const TimeContext& TimeContext::Current() { return Installed(); }

TimeContext TimeContext::Install(const TimeContext& context) {
    // Copied before the overwrite because Installed() returns a reference to the slot itself.
    const TimeContext previous = Installed();
    Installed() = context;
    return previous;
}

Clock& TimeContext::CurrentClock() {
    if (!Installed().clock) {
        Log::Error("No clock is running: an engine call came before the world was made");
        std::abort();
    }
    return *Installed().clock;
}

}  // namespace Engine
