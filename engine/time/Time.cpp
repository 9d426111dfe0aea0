/*
 * Forwards static calls to the clock installed in TimeContext, so a call with no clock installed
 * logs an error and aborts.
 */
#include "engine/time/Time.h"

#include "engine/time/TimeContext.h"

namespace Engine {

float Time::deltaTime() { return TimeContext::CurrentClock().deltaTime; }
float Time::unscaledDeltaTime() { return TimeContext::CurrentClock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(TimeContext::CurrentClock().time); }
float Time::unscaledTime() { return static_cast<float>(TimeContext::CurrentClock().unscaledTime); }
double Time::timeAsDouble() { return TimeContext::CurrentClock().time; }
float Time::timeScale() { return TimeContext::CurrentClock().timeScale; }
// A negative scale such as -0.5 is stored as 0; deltaTime shows the new scale from the next
// Advance.
void Time::SetTimeScale(float scale) { TimeContext::CurrentClock().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return TimeContext::CurrentClock().frameCount; }

}  // namespace Engine
