/*
 * Places the object at the start value and runs one tween, with isAnimating refusing a second
 * start until CompleteAnimation clears it.
 */
#include "foundation/screen/SimpleTween.h"

#include "engine/anim/Tween.h"
#include "engine/object/Transform.h"

void SimpleTween::Awake() {
    targetObject = &gameObject();
    if (startOnCreation) Animate();
}

void SimpleTween::Animate() {
    if (isAnimating) return;
    Engine::GameObject* go = targetObject.Get();
    if (!go) return;
    isAnimating = true;
    // Ends tweens already on the object first, since they could overwrite the start value and
    // compete with the new one.
    Engine::Tween::KillAll(go);
    Engine::Transform& t = go->transform();
    Engine::TweenHandle tween;
    switch (type) {
        case Type::Position:
            t.SetPosition(initialValue);
            tween = Engine::Tween::Move(t, finalValue, duration);
            break;
        case Type::Scale:
            t.SetLocalScale(initialValue);
            tween = Engine::Tween::Scale(t, finalValue, duration);
            break;
        case Type::Rotation:
            t.SetEulerAngles(initialValue);
            tween = Engine::Tween::Rotate(t, finalValue, duration);
            break;
    }
    if (easing) tween.SetEase(*easing);
    // The callback holds a reference, not a bare pointer, because the component may be gone when
    // the tween ends.
    Engine::Ref<SimpleTween> self(this);
    tween.OnComplete([self] {
        if (SimpleTween* s = self.Get()) s->CompleteAnimation();
    });
}

void SimpleTween::CompleteAnimation() {
    isAnimating = false;
    if (Engine::GameObject* go = targetObject.Get()) Engine::Tween::KillAll(go);
}

// Clears the flag as well, so Animate can start again after the component is re-enabled.
void SimpleTween::OnDisable() { CompleteAnimation(); }
