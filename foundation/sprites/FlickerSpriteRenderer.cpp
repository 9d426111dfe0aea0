/*
 * Takes its state from FlickerBehaviour::IsOnAt, so it flickers in step with a FlickerBehaviour of
 * the same noiseSpeed; without a target, lastStated keeps its value.
 */
#include "foundation/sprites/FlickerSpriteRenderer.h"

#include "engine/time/Time.h"
#include "foundation/sprites/FlickerBehaviour.h"

namespace Game::Utils {

void FlickerSpriteRenderer::Update() {
    Engine::SpriteRenderer* target = behaviour.Get();
    if (!target) return;
    lastStated = FlickerBehaviour::IsOnAt(Engine::Time::timeAsDouble(), noiseSpeed);
    target->SetEnabled(lastStated);
}

}  // namespace Game::Utils
