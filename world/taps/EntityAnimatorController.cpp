/*
 * Grabber events switch the animator found in Awake: a grab turns it off, a release or a cancel
 * turns it on. The subscription ids are kept so that OnDestroy can remove exactly these listeners.
 */
#include "world/taps/EntityAnimatorController.h"

#include "engine/object/GameObject.h"
#include "world/entities/Entity.h"
#include "world/grabbing/Grabber.h"

namespace Game {

void EntityAnimatorController::Awake() {
    animator = GetComponentInChildren<Engine::Animator>(true);
    // Decided once: an animator added later is not picked up.
    isActive = static_cast<bool>(animator);
    Game::Grabber* g = Game::Grabber::Instance();
    if (!g) return;
    grabber = g;
    grabbedSubscription = g->onGrabbed.Subscribe(*this, [this] { SetAnimatorEnabled(false); });
    releasedSubscription = g->onPressedOrReleased.Subscribe(*this, [this](Entity&) { SetAnimatorEnabled(true); });
    // Cancelling has its own event, so it needs its own listener to resume the animator.
    canceledSubscription = g->onCanceled.Subscribe(*this, [this](Entity&) { SetAnimatorEnabled(true); });
}

void EntityAnimatorController::OnDestroy() {
    if (Game::Grabber* g = grabber.Get()) {
        g->onGrabbed.Remove(grabbedSubscription);
        g->onPressedOrReleased.Remove(releasedSubscription);
        g->onCanceled.Remove(canceledSubscription);
    }
    grabbedSubscription = releasedSubscription = canceledSubscription = 0;
}

void EntityAnimatorController::SetAnimatorEnabled(bool enabled) {
    if (!isActive) return;
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(enabled);
}

}  // namespace Game
