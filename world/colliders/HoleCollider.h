#pragma once
#include "world/colliders/EntityCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "engine/object/GameObject.h"

namespace Game {

// An opening of an item through which items behind it stay visible.
class HoleCollider : public EntityCollider {
public:
    int LayerMask() const override { return GrabLayerMask::HoleColliderLayer(); }
    void SetCorrectName() override { gameObject().SetName("HoleCollider"); }
};

}  // namespace Game
