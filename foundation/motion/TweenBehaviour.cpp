/*
 * Starts a scale tween on its own object, on enabling when callback is Activated or by a direct
 * call to Execute.
 */
#include "foundation/motion/TweenBehaviour.h"

#include "engine/anim/Tween.h"
#include "engine/object/Transform.h"

namespace Quellis::Utils::TweenUtilities {

void TweenBehaviour::OnEnable() {
    if (callback == EngineCallback::Activated) Execute();
}

void TweenBehaviour::Execute() {
    // With onlyOnce, enabling the object again does not replay the tween.
    if (onlyOnce && done) return;
    done = true;
    if (tweenType != TweenType::Scale) return;
    // Must come before the tween is created, so that it starts from startValue.
    if (forceStartValue) transform().SetLocalScale(startValue);
    const Engine::TweenHandle tween = Engine::Tween::Scale(transform(), vector, duration);
    if (useCustomAnimationCurve)
        tween.SetEase(animationCurve);
    else
        tween.SetEase(ease);
}

}  // namespace Quellis::Utils::TweenUtilities
