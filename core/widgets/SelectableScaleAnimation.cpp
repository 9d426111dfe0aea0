/*
 * Scales a target in answer to the pointer: to MaxScale on enter, to MinScale on press, and back
 * to the scale recorded in Awake on exit or release. Each change first kills the target's running
 * tweens, so the latest event wins. While the loop is on, or the selectable is not interactable,
 * pointer events change nothing.
 */
#include "core/widgets/SelectableScaleAnimation.h"

#include "engine/object/GameObject.h"
#include "engine/anim/Tween.h"

namespace Game {

void SelectableScaleAnimation::Awake() {
    selectable = GetComponent<Engine::Selectable>();
    // This is the scale later animations return to, so it has to be read before a tween changes
    // it.
    defaultScale = Target().localScale();
}

Engine::Transform& SelectableScaleAnimation::Target() const {
    Engine::GameObject* t = target.Get();
    return t ? t->transform() : transform();
}

bool SelectableScaleAnimation::IsInteractable() const {
    const Engine::Selectable* s = selectable.Get();
    // An object without a selectable counts as interactable.
    return !s || s->interactable();
}

void SelectableScaleAnimation::ScaleTo(Engine::Vec3 scale) {
    if (!IsInteractable() || isLoopEnabled) return;
    Engine::Transform& t = Target();
    Engine::Tween::KillAll(&t.gameObject());
    // Unscaled time lets the animation run on while game time is paused.
    Engine::Tween::Scale(t, scale, kDuration).SetUnscaled();
}

void SelectableScaleAnimation::OnPointerEnter(Engine::PointerEventData&) { ScaleTo(MaxScale()); }
void SelectableScaleAnimation::OnPointerExit(Engine::PointerEventData&) { ScaleTo(defaultScale); }
void SelectableScaleAnimation::OnPointerDown(Engine::PointerEventData&) { ScaleTo(MinScale()); }
void SelectableScaleAnimation::OnPointerUp(Engine::PointerEventData&) { ScaleTo(defaultScale); }

// Sets the scale at once instead of tweening, so a target disabled while hovered is back at its
// resting size when shown again.
void SelectableScaleAnimation::OnDisable() {
    if (!IsInteractable() || isLoopEnabled) return;
    Engine::Transform& t = Target();
    Engine::Tween::KillAll(&t.gameObject());
    t.SetLocalScale(defaultScale);
}

void SelectableScaleAnimation::SetLoopAnimation(bool value) {
    isLoopEnabled = value;
    Engine::Transform& t = Target();
    // A loop with -1 repeats does not end by itself, so it must be killed before the tween back to
    // rest starts. Unlike the pointer handlers, this method does not ask whether the selectable is
    // interactable.
    Engine::Tween::KillAll(&t.gameObject());
    if (value)
        Engine::Tween::Scale(t, defaultScale * kMaxFactor, kLoopDuration)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetUnscaled();
    else
        Engine::Tween::Scale(t, defaultScale, kDuration).SetUnscaled();
}

}  // namespace Game
