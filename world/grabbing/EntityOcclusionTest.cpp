/*
 * Repeats the occlusion test each frame; once the item is gone, the last result stays.
 */
#include "world/grabbing/EntityOcclusionTest.h"

#include "world/entities/Entity.h"
#include "world/grabbing/GrabbingUtils.h"

namespace Game {

void EntityOcclusionTest::Update() {
    if (Game::Entity* e = entity.Get()) isOccluded = GrabbingUtils::IsEntityOccluded(*e);
}

}  // namespace Game
