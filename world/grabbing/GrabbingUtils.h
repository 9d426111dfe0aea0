#pragma once
// Picking an item at a point, the occlusion test and the geometric and hierarchy helpers of
// placement. Results live in static storage that each call empties first: not reentrant,
// main thread only.
#include <array>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace Engine {
class Transform;
}

namespace Game {

class Entity;
class EntityCollider;
class Grabbable;

class GrabbingUtils {
public:
    // The item whose grab collider lies within range of the point: the one nested deepest in
    // placement areas, then the nearest root position (the earlier hit on an exact tie).
    static bool TryFindGrabbable(Engine::Vec3 worldPosition, Grabbable*& element, float range);
    // Whether a non-ancestor item's grab collider contains this item's own, with no hole of
    // that item overlapping it. Draw order plays no part.
    static bool IsEntityOccluded(Entity& entity);
    // How many placement areas the item stands in, counted through its carriers.
    static int GetChildrenDepthLevel(const Grabbable& grabbable);

    // Every point of small's world outline (a polygon), or every corner of its world box (other
    // shapes), lies inside big.
    static bool IsColliderFullyInsideOtherCollider(const Engine::Collider2D& smallCollider,
                                                   const Engine::Collider2D& bigCollider);
    static bool IsGenericColliderInsideOtherCollider(const Engine::Collider2D& bigCollider,
                                                     const Engine::Collider2D& smallCollider);
    // parent is a strict ancestor of child.
    static bool IsParent(const Engine::Transform& child, const Engine::Transform& parent);
    static bool IsAnyHoleFromOtherEntity(const Entity* otherEntity, const std::vector<EntityCollider*>& holes);

private:
    static inline std::array<Engine::Collider2D*, Engine::Physics2D::kMaxCircleResults> cachedHits{};
    static inline std::vector<EntityCollider*> grabVsGrabCollidersResult;
    static inline std::vector<EntityCollider*> grabVsHoleCollidersResult;
};

}  // namespace Game
