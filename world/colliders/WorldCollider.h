#pragma once
#include "world/colliders/EntityCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "engine/object/GameObject.h"

namespace Game {

// The footprint that must not overlap other items or block colliders.
class WorldCollider : public EntityCollider {
public:
    int LayerMask() const override { return GrabLayerMask::WorldColliderLayer(); }
    void SetCorrectName() override { gameObject().SetName("WorldCollider"); }
};

}  // namespace Game
