#pragma once
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "world/colliders/GrabLayerMask.h"

namespace Game {

// Marks a collider on the world collider layer that makes any overlapping drop invalid.
class BlockCollider : public Engine::Component {
public:
    // The content check's step: puts the object on the world collider layer (its name stays).
    void Validate() {
        const int layer = GrabLayerMask::WorldColliderLayer();
        if (layer >= 0) gameObject().SetLayer(layer);
    }
};

}  // namespace Game
