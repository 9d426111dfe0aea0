/*
 * Samples the noise at time * noiseSpeed on each update, so the state follows from those two alone
 * and equal speeds flicker in step.
 */
#include "foundation/sprites/FlickerBehaviour.h"

#include "engine/base/Noise.h"
#include "engine/time/Time.h"

namespace Game::Utils {

bool FlickerBehaviour::IsOnAt(double time, float noiseSpeed) {
    return Engine::Noise::Perlin1D(static_cast<float>(time * noiseSpeed), 0) > 0.5f;
}

void FlickerBehaviour::Update() {
    if (Engine::Component* target = behaviour.Get()) target->SetEnabled(IsOnAt(Engine::Time::timeAsDouble(), noiseSpeed));
}

}  // namespace Game::Utils
