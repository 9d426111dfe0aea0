#pragma once
// Leaves footprints behind a walking object: each time it has gone a step's length, one
// particle beside its path, right and left in turn (the first to the right), turned with the
// walker.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "foundation/motion/IParticleEmitter.h"

namespace Quellis::Utils::Effects {

class FootstepTrail : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;  // gives the footprints' rotation; this object when empty
    float gap = 0.5f;                        // sideways distance of a footprint from the path
    float distancePerStep = 0.7f;
    Engine::Ref<Engine::Component> particles;  // the IParticleEmitter on this object
    Engine::Vec3 lastEmitPosition{};
    ParticleEmitParams emitParams;
    float sqrDistancePerStep = 0;
    int lastDir = 1;  // +1 right, -1 left

    void Awake() override;
    void Update() override;

    void SetTarget(Engine::GameObject* newTarget);
};

}  // namespace Quellis::Utils::Effects
