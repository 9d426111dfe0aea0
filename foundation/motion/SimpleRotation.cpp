/*
 * Adds speed times the frame's duration to the local angles, so the turning rate does not depend
 * on the frame rate.
 */
#include "foundation/motion/SimpleRotation.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Quellis::Utils::SimpleAnimations {

void SimpleRotation::Update() {
    transform().SetLocalEulerAngles(transform().localEulerAngles() + speed * Engine::Time::deltaTime());
}

}  // namespace Quellis::Utils::SimpleAnimations
