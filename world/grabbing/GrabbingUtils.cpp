/*
 * Picking an item overlaps a circle with the grab layer, then ranks the hits by how deep their
 * items are nested and by distance. The occlusion test gathers overlapping grab and hole colliders
 * through GrabbingPlacement, then drops candidates by containment, ancestry and holes until one is
 * left that covers the item. Both lean on the small walks up carriers and transform parents. The
 * hit array, the two result lists and the scratch outline are shared by all calls.
 */
#include "world/grabbing/GrabbingUtils.h"

#include <limits>

#include "engine/object/GameObject.h"
#include "foundation/utils/ComponentsCache.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"
#include "world/grabbing/GrabbingPlacement.h"

namespace Game {

namespace {
using Quellis::Utils::Common::ComponentsCacheManager;
// Deeper than any stack the game can build; ends the walk should content ever loop.
constexpr int kMaxDepth = 64;

// Reused outline buffer: the containment test runs every frame while an item is carried.
Engine::ColliderShape& ScratchShape() {
    static Engine::ColliderShape shape;
    return shape;
}
}  // namespace

bool GrabbingUtils::TryFindGrabbable(Engine::Vec3 worldPosition, Grabbable*& element, float range) {
    element = nullptr;
    const int count = Engine::Physics2D::OverlapCircle(worldPosition.xy(), range, cachedHits,
                                                       GrabLayerMask::GrabColliderMask());
    if (count <= 0) return false;
    Grabbable* best = nullptr;
    // Starts below the lowest real depth, so an item on the ground (depth 0) can become the first
    // best.
    int bestDepth = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < count; ++i) {
        Engine::Collider2D* hit = cachedHits[static_cast<std::size_t>(i)];
        // Each slot is cleared as it is read, so the static array keeps no pointer to a collider
        // that may be destroyed before the next call.
        cachedHits[static_cast<std::size_t>(i)] = nullptr;
        if (!hit) continue;
        auto* grab = ComponentsCacheManager::GetCachedComponent<GrabCollider>(&hit->gameObject());
        Grabbable* grabbable = grab ? grab->Grabbable() : nullptr;
        if (!grabbable) continue;
        const int depth = GetChildrenDepthLevel(*grabbable);
        const float distance = (grabbable->transform().position() - worldPosition).SqrMagnitude();
        // Depth wins outright: an item at depth 1 with squared distance 4 beats one at depth 0
        // with squared distance 1. Distance counts only between equal depths.
        if (depth > bestDepth || (depth == bestDepth && distance < bestDistance)) {
            best = grabbable;
            bestDepth = depth;
            bestDistance = distance;
        }
    }
    element = best;
    return best != nullptr;
}

int GrabbingUtils::GetChildrenDepthLevel(const Grabbable& grabbable) {
    int depth = 0;
    const Grabbable* current = &grabbable;
    while (current && depth < kMaxDepth) {
        // For a cup on a tray on a table, the cup's area gives 1, the tray's area gives 2, and the
        // table stands in no area, so the result is 2. An area without an item still counts, then
        // ends the walk.
        const PlacementAreaCollider* area = current->CurrentArea();
        if (!area) break;
        ++depth;
        current = area->Grabbable();
    }
    return depth;
}

bool GrabbingUtils::IsColliderFullyInsideOtherCollider(const Engine::Collider2D& smallCollider,
                                                       const Engine::Collider2D& bigCollider) {
    // Only polygons offer an outline to test point by point; other shapes fall back to their box.
    // Note that the fallback takes the big collider first.
    if (dynamic_cast<const Engine::PolygonCollider2D*>(&smallCollider) == nullptr)
        return IsGenericColliderInsideOtherCollider(bigCollider, smallCollider);
    // The outline as it stands in the world: a flipped, scaled or turned item is tested with
    // the footprint it really has.
    Engine::ColliderShape& shape = ScratchShape();
    smallCollider.ComputeWorldShape(shape);
    // Without points the loop below would reject nothing and report an empty shape as contained.
    if (shape.empty) return false;
    for (const Engine::Vec2& point : shape.points)
        if (!bigCollider.OverlapPoint(point)) return false;
    return true;
}

bool GrabbingUtils::IsGenericColliderInsideOtherCollider(const Engine::Collider2D& bigCollider,
                                                         const Engine::Collider2D& smallCollider) {
    // The box is stricter than a round shape: a circle of radius 1 is tested at corners about 1.41
    // from its center, so a concentric circle of radius 1.2 does not contain it.
    const Engine::Bounds box = smallCollider.WorldBounds();
    const Engine::Vec2 mn = box.Min().xy(), mx = box.Max().xy();
    return bigCollider.OverlapPoint({mn.x, mn.y}) && bigCollider.OverlapPoint({mn.x, mx.y}) &&
           bigCollider.OverlapPoint({mx.x, mx.y}) && bigCollider.OverlapPoint({mx.x, mn.y});
}

bool GrabbingUtils::IsParent(const Engine::Transform& child, const Engine::Transform& parent) {
    for (const Engine::Transform* t = child.parent(); t; t = t->parent())
        if (t == &parent) return true;
    return false;
}

bool GrabbingUtils::IsAnyHoleFromOtherEntity(const Entity* otherEntity, const std::vector<EntityCollider*>& holes) {
    for (const EntityCollider* hole : holes)
        if (hole && hole->Entity() == otherEntity) return true;
    return false;
}

bool GrabbingUtils::IsEntityOccluded(Entity& entity) {
    Grabbable* grabbable = entity.Grabbable();
    GrabCollider* grab = grabbable ? grabbable->GrabCollider() : nullptr;
    Engine::Collider2D* own = grab ? grab->Collider() : nullptr;
    if (!own) return false;
    const auto filterGrab = GrabbingPlacement::GetContactFilter(GrabLayerMask::GrabColliderMask());
    const auto filterHole = GrabbingPlacement::GetContactFilter(GrabLayerMask::HoleColliderMask());
    GrabbingPlacement::CastGrabVsGrabColliders(filterGrab, *grab, grabVsGrabCollidersResult);
    GrabbingPlacement::CastGrabVsHoleColliders(filterHole, *grab, grabVsHoleCollidersResult);
    for (EntityCollider* other : grabVsGrabCollidersResult) {
        Entity* otherEntity = other->Entity();
        Engine::Collider2D* otherCollider = other->Collider();
        if (!otherEntity || !otherCollider) continue;
        if (!IsColliderFullyInsideOtherCollider(*own, *otherCollider)) continue;
        // An item hanging below the other in the hierarchy is carried by it, so being inside its
        // outline is normal.
        if (IsParent(entity.transform(), otherEntity->transform())) continue;
        // One overlapping hole of the other item is enough to rule it out.
        if (IsAnyHoleFromOtherEntity(otherEntity, grabVsHoleCollidersResult)) continue;
        return true;
    }
    return false;
}

}  // namespace Game
