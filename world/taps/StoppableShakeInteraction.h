#pragma once
// The idle shake of a closed treasure chest: a short fading shake of the target, again and
// again, until a tap (or the chest's load step) stops it for the rest of the visit. Runs only
// in level play.
#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Scheduler.h"
#include "world/entities/IInteractable.h"

namespace Game {

class StoppableShakeInteraction : public Engine::Component, public IInteractable {
public:
    static constexpr float kStrength = 0.015f;
    static constexpr int kVibrato = 6;
    static constexpr float kRandomness = 90;

    Engine::Ref<Engine::GameObject> target;  // whose local position shakes
    float waitBetweenShakes = 1;
    float shakeDuration = 1;

    // Remembers where the target rests.
    void Awake() override;
    void Start() override;
    void Interact() override;

    // Starts one shake now and the next after shakeDuration + waitBetweenShakes.
    void Shake();
    // Ends the running shake and the pending one, and puts the target back where it rests.
    void Stop();

    float TotalWait() const { return shakeDuration + waitBetweenShakes; }
    bool IsShaking() const { return tweener.IsActive() || waitCall.IsActive(); }
    Engine::Vec3 OriginalPosition() const { return originalPosition; }

private:
    Engine::TweenHandle tweener;
    Engine::TaskHandle waitCall;
    Engine::Vec3 originalPosition;
};

}  // namespace Game
