#pragma once
// A short scale punch on a counter when its number changes (coins, tickets, fairies).
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Easing.h"
#include "engine/base/Ref.h"
#include "engine/object/Transform.h"
#include "engine/anim/Tween.h"

namespace Game {

class CounterPunchAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> animationTarget;  // this object when empty
    float animationForce = 1;
    float animationDuration = 0.4f;
    float punchFrequency = 0.8f;
    Engine::Ease ease = Engine::Ease::OutSine;

    // Restarts the punch from scale 1, so quick repeats never grow the counter.
    void Animate();
    bool IsAnimating() const { return tween.IsActive(); }

private:
    Engine::TweenHandle tween;
};

}  // namespace Game
