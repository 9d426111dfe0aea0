/*
 * Sets the shared time scale each frame; disabling writes 1, not an earlier scale.
 */
#include "foundation/screen/DebugSpeed.h"

#include "engine/time/Time.h"

namespace Quellis::Utils::Common {

void DebugSpeed::Update() { Engine::Time::SetTimeScale(speed); }

void DebugSpeed::OnDisable() { Engine::Time::SetTimeScale(1); }

}  // namespace Quellis::Utils::Common
