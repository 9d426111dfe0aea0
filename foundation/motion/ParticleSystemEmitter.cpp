/*
 * Forwards each emit request to the particle system on this object, looked up anew every time; the
 * position's z is dropped.
 */
#include "foundation/motion/ParticleSystemEmitter.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Quellis::Utils::Effects {

void ParticleSystemEmitter::Emit(const ParticleEmitParams& params) {
    if (auto* system = GetComponent<Engine::ParticleSystem>())
        system->EmitAt({params.position.x, params.position.y}, params.rotation);
}

}  // namespace Quellis::Utils::Effects
