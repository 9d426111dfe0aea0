#pragma once
// What a footstep trail needs of a particle system: one particle now, at a world position
// with a rotation. A component on the trail's object implements it (the engine's particle
// system through a small adapter).
#include "engine/base/Math.h"

namespace Quellis::Utils::Effects {

struct ParticleEmitParams {
    Engine::Vec3 position{};  // world
    float rotation = 0;       // degrees

    void Clear() { *this = {}; }
};

class IParticleEmitter {
public:
    virtual ~IParticleEmitter() = default;
    virtual void Emit(const ParticleEmitParams& params) = 0;
};

}  // namespace Quellis::Utils::Effects
