/*
 * Keeps the shake going by letting each Shake schedule the next one through waitCall, a chain that
 * Stop breaks by killing both handles.
 */
#include "world/taps/StoppableShakeInteraction.h"

#include "core/startup/Global.h"

namespace Game {

void StoppableShakeInteraction::Awake() {
    // Has to be stored before the first Stop, which writes this position back to the target.
    if (Engine::GameObject* t = target.Get()) originalPosition = t->transform().localPosition();
}

void StoppableShakeInteraction::Start() {
    if (Global::GameState() == GameState::Gameplay) Shake();
}

void StoppableShakeInteraction::Shake() {
    Stop();
    Engine::GameObject* t = target.Get();
    if (!t) return;
    tweener = Engine::Tween::ShakePosition(t->transform(), shakeDuration, {kStrength, kStrength, kStrength}, kVibrato,
                                           kRandomness, true);
    // With the default values the next shake starts after 1 + 1 = 2 seconds: one of shaking, one
    // at rest.
    waitCall = Engine::Scheduler::DelayedCall(TotalWait(), [this] { Shake(); }, this);
}

void StoppableShakeInteraction::Stop() {
    tweener.Kill();
    tweener = {};
    waitCall.Kill();
    waitCall = {};
    if (Engine::GameObject* t = target.Get()) t->transform().SetLocalPosition(originalPosition);
}

void StoppableShakeInteraction::Interact() {
    if (Global::GameState() == GameState::Gameplay) Stop();
}

}  // namespace Game
