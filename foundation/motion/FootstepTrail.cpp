/*
 * Checks each frame how far this object is from its last footprint and, beyond one step length,
 * emits a particle to one side and swaps sides. Awake has to run first, as it finds the emitter
 * and prepares the threshold.
 */
#include "foundation/motion/FootstepTrail.h"

#include <cmath>

#include "engine/object/Transform.h"

namespace Quellis::Utils::Effects {

void FootstepTrail::Awake() {
    particles = dynamic_cast<Engine::Component*>(GetComponent<IParticleEmitter>());
    if (!target) target = &gameObject();
    emitParams.Clear();
    // Squared once to spare Update a square root: 0.7 gives 0.49. Changing distancePerStep
    // afterwards does not move the threshold.
    sqrDistancePerStep = distancePerStep * distancePerStep;
}

void FootstepTrail::Update() {
    const Engine::Vec3 position = transform().position();
    if ((position - lastEmitPosition).SqrMagnitude() <= sqrDistancePerStep) return;
    if (auto* emitter = dynamic_cast<IParticleEmitter*>(particles.Get())) {
        const float angle = transform().eulerAngles().z * Engine::kDeg2Rad;
        const Engine::Vec3 right{std::cos(angle), std::sin(angle), 0};
        // With a z angle of 90, right is (0, 1), so a gap of 0.5 puts the print 0.5 up in y, or
        // down when lastDir is -1.
        emitParams.position = position + right * (gap * static_cast<float>(lastDir));
        const Engine::GameObject* t = target.Get();
        emitParams.rotation = (t ? t->transform() : transform()).eulerAngles().y;
        emitter->Emit(emitParams);
    }
    lastDir = -lastDir;
    lastEmitPosition = position;
}

void FootstepTrail::SetTarget(Engine::GameObject* newTarget) { target = newTarget; }

}  // namespace Quellis::Utils::Effects
