#pragma once
// A decorative wanderer: moves its target in straight lines at a constant speed, one leg after
// another; each subclass picks where the next leg goes. Stop holds it until Restart.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace Project::BasicMovements {

class BasicMovement : public Engine::Component {
public:
    static constexpr float kStartDelay = 1;            // seconds, with delayStartMovement
    static constexpr float kMinDistance = 1e-5f;       // below it a leg has no direction

    Engine::Ref<Engine::GameObject> target;  // the object moved
    float speed = 1;                         // world units per second
    bool lookAtDirection = true;             // turn the target's x axis along each leg
    bool setFacingDirectionToController = false;  // kept with the scenes; nothing reads it
    bool delayStartMovement = true;
    bool isStopped = false;
    bool isMoving = false;
    bool isActive = true;

    void Start() override;

    void Stop();
    void StopAndDisable();
    void Enable(bool value);
    void Restart();
    // Starts a leg from where the target is to newPosition (z is flattened to 0).
    void MoveToPosition(Engine::Vec3 newPosition);

protected:
    BasicMovement() = default;
    BasicMovement(const BasicMovement&) = default;

    // Chooses the next leg; called at the start and whenever a leg ends.
    virtual void PrepareNextMovement() = 0;

private:
    void Halt();
};

}  // namespace Project::BasicMovements
