#include "engine/time/Time.h"

#include "engine/object/World.h"

namespace Engine {

float Time::deltaTime() { return World::Current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(World::Current().clock().time); }
float Time::unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime); }
double Time::timeAsDouble() { return World::Current().clock().time; }
float Time::timeScale() { return World::Current().clock().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().clock().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return World::Current().clock().frameCount; }

}  // namespace Engine
