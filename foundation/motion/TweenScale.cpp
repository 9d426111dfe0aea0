/*
 * Reads the start scale once, in Start, and tweens from there.
 */
#include "foundation/motion/TweenScale.h"

#include "engine/anim/Tween.h"
#include "engine/object/Transform.h"

namespace Quellis::Utils::SimpleAnimations {

void TweenScale::Start() {
    origin = transform().localScale();
    // Added, not multiplied: start scale 1 with destination 0.5 ends at 1.5.
    relativeDestination = origin + destination;
    const Engine::TweenHandle tween = Engine::Tween::Scale(transform(), relativeDestination, cycleDuration);
    if (loop) tween.SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace Quellis::Utils::SimpleAnimations
