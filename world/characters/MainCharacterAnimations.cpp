/*
 * Passes game events on to the animator: one-off reactions set triggers, while aiming and dragging
 * are booleans that hold until changed. Dragging is polled in Update, so nobody has to report its
 * start or end.
 */
#include "world/characters/MainCharacterAnimations.h"

#include "world/grabbing/Grabber.h"

namespace Game {

void MainCharacterAnimations::Awake() { instance = this; }

void MainCharacterAnimations::SetSnapAim(bool aiming) {
    if (auto* a = animator.Get()) a->SetBool(snapAimParameter, aiming);
}

void MainCharacterAnimations::TriggerSnapShoot() {
    if (auto* a = animator.Get()) a->SetTrigger(snapShootParameter);
}

void MainCharacterAnimations::TriggerObjectFoundAnimation() {
    if (auto* a = animator.Get()) a->SetTrigger(hiddenObjectFoundParameter);
}

void MainCharacterAnimations::TriggerSnapAnimation() {
    if (auto* a = animator.Get()) a->SetTrigger(snapParameter);
}

void MainCharacterAnimations::Update() {
    Engine::Animator* a = animator.Get();
    if (!a) return;
    const Grabber* grabber = Grabber::Instance();
    // Written on every update, so the pose also ends when the grabber disappears in the middle of
    // a drag.
    a->SetBool(draggingParameter, grabber && grabber->IsDragging() && grabber->IsDraggingAfterTimeDelay());
}

}  // namespace Game
