/*
 * Picks each leg's goal at random within radius of center plus offset; center is taken once in
 * Awake, so the area does not drift along with the target.
 */
#include "foundation/motion/InsideCircleMovement.h"

#include "engine/base/Random.h"
#include "engine/object/Transform.h"

namespace Project::BasicMovements {

void InsideCircleMovement::Awake() {
    const Engine::GameObject* go = target.Get();
    center = (go ? go->transform() : transform()).position().xy();
}

void InsideCircleMovement::PrepareNextMovement() {
    const Engine::Vec2 point = center + offset + Engine::Random::InsideUnitCircle() * radius;
    MoveToPosition({point.x, point.y, 0});
}

}  // namespace Project::BasicMovements
