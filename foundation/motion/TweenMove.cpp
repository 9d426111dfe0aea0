/*
 * Takes the start position once, in Start, and runs a single linear tween from it.
 */
#include "foundation/motion/TweenMove.h"

#include "engine/anim/Tween.h"
#include "engine/object/Transform.h"
#include "engine/time/Easing.h"

namespace Quellis::Utils::SimpleAnimations {

void TweenMove::Start() {
    origin = transform().position();
    relativeDestination = origin + destination;
    const Engine::TweenHandle tween =
        Engine::Tween::Move(transform(), relativeDestination, cycleDuration).SetEase(Engine::Ease::Linear);
    // -1 loops without end; Yoyo plays alternate cycles backwards.
    if (loop) tween.SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace Quellis::Utils::SimpleAnimations
