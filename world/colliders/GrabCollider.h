#pragma once
#include "world/colliders/EntityCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "engine/object/GameObject.h"

namespace Game {

// What a press finds, and the shape the occlusion test compares.
class GrabCollider : public EntityCollider {
public:
    int LayerMask() const override { return GrabLayerMask::GrabColliderLayer(); }
    void SetCorrectName() override { gameObject().SetName("GrabCollider"); }
};

}  // namespace Game
