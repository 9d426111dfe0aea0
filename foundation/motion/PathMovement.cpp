/*
 * Sends the target to the current point and advances the index; the base class asks again when the
 * leg ends.
 */
#include "foundation/motion/PathMovement.h"

#include "engine/base/Log.h"
#include "engine/object/Transform.h"

namespace Project::BasicMovements {

void PathMovement::PrepareNextMovement() {
    if (points.empty()) return;  // nowhere to go
    // With three points the index runs 0, 1, 2, and 3 becomes 0. This also catches a list that has
    // shrunk.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(points.size())) currentIndex = 0;
    if (const Engine::GameObject* point = points[static_cast<std::size_t>(currentIndex)].Get())
        MoveToPosition(point->transform().position());
    else
        Engine::Log::Error("A path point is missing; the path stops there", gameObject().GetName());
    ++currentIndex;
}

}  // namespace Project::BasicMovements
