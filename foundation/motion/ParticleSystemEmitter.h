#pragma once
// Lets a footstep trail (or anything that emits one particle at a time) drive the engine's
// particle system on the same object.
#include "engine/object/Component.h"
#include "foundation/motion/IParticleEmitter.h"

namespace Quellis::Utils::Effects {

class ParticleSystemEmitter : public Engine::Component, public IParticleEmitter {
public:
    // Nothing when the object has no particle system.
    void Emit(const ParticleEmitParams& params) override;
};

}  // namespace Quellis::Utils::Effects
