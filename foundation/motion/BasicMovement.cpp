#include "foundation/motion/BasicMovement.h"

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/object/Transform.h"
#include "engine/time/Easing.h"
#include "engine/time/Scheduler.h"

namespace Project::BasicMovements {

void BasicMovement::Start() {
    if (!delayStartMovement) {
        PrepareNextMovement();
        return;
    }
    // Unbound on purpose: the wait does not die with the object, so the handle decides.
    Engine::Ref<BasicMovement> self(this);
    Engine::Scheduler::DelayedCall(kStartDelay, [self] {
        if (BasicMovement* m = self.Get()) m->PrepareNextMovement();
    });
}

void BasicMovement::MoveToPosition(Engine::Vec3 newPosition) {
    Engine::GameObject* go = target.Get();
    if (!isActive || isStopped || !go || gameObject().IsDestroying()) return;
    // A speed of zero or less would make the leg endless (or its length NaN): stay put.
    if (!(speed > 0)) return;
    Engine::Transform& t = go->transform();
    const Engine::Vec2 from = t.position().xy();
    const Engine::Vec2 delta = newPosition.xy() - from;
    const float distance = delta.Magnitude();
    Engine::Tween::KillAll(go);
    isMoving = true;
    if (lookAtDirection && distance > kMinDistance) {
        Engine::Vec3 euler = t.eulerAngles();
        euler.z = std::atan2(delta.y, delta.x) * Engine::kRad2Deg;
        t.SetEulerAngles(euler);
    }
    Engine::Ref<BasicMovement> self(this);
    Engine::Tween::Move(t, {newPosition.x, newPosition.y, 0}, distance / speed)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([self] {
            BasicMovement* m = self.Get();
            if (!m) return;
            m->isMoving = false;
            m->PrepareNextMovement();
        });
}

void BasicMovement::Halt() {
    isMoving = false;
    if (Engine::GameObject* go = target.Get()) Engine::Tween::KillAll(go);
}

void BasicMovement::Stop() {
    // Also before the first leg has begun: after Stop only Restart moves the target again.
    isStopped = true;
    if (isMoving) Halt();
}

void BasicMovement::StopAndDisable() {
    Stop();
    isActive = false;
}

void BasicMovement::Enable(bool value) { isActive = value; }

void BasicMovement::Restart() {
    if (isMoving) Halt();
    isStopped = false;
    PrepareNextMovement();
}

}  // namespace Project::BasicMovements
