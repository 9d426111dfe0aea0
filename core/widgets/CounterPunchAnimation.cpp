#include "core/widgets/CounterPunchAnimation.h"

#include "engine/object/GameObject.h"

namespace Game {

void CounterPunchAnimation::Animate() {
    Engine::GameObject* go = animationTarget.Get();
    Engine::Transform* t = go ? &go->transform() : &transform();
    t->SetLocalScale({1, 1, 1});
    tween.Kill();
    // One run of shrinking swings; the frequency sets how far each swing passes back.
    tween = Engine::Tween::PunchScale(*t, Engine::Vec3{1, 1, 1} * animationForce, animationDuration, 10, punchFrequency)
                .SetEase(ease);
}

}  // namespace Game
