/*
 * Works out where a carried item would land at its present position: in another item's area, on
 * the ground, or nowhere valid. FindLocation drives it, running the casts one after another and
 * weighing their results. A cast overlaps the item's collider with a layer mask and turns the raw
 * hits into collider components through the component cache. The hit and result lists are reused,
 * so their contents hold only until the next cast that fills them.
 */
#include "world/grabbing/GrabbingPlacement.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "foundation/utils/ComponentsCache.h"
#include "world/colliders/BlockCollider.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "world/colliders/HoleCollider.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/colliders/WorldCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/grabbing/GrabbingUtils.h"
#include "world/locations/DefaultGroundLocation.h"
#include "world/locations/InvalidLocation.h"

namespace Game {

namespace {
using Quellis::Utils::Common::ComponentsCacheManager;

// A caster without a collider leaves the list empty, which the casts read as touching nothing.
void Overlap(const GrabbingPlacement::ContactFilter& filter, const EntityCollider& caster,
             std::vector<Engine::Collider2D*>& out) {
    out.clear();
    const Engine::Collider2D* collider = caster.Collider();
    if (!collider) return;
    out = Engine::Physics2D::OverlapCollider(*collider, filter.layerMask, filter.useTriggers);
}
}  // namespace

// Keeps the hits that carry a Kind component belonging to another entity. Without the comparison
// with self, an item's own colliders would count as its obstacles or as areas to stand in. The raw
// hit list is shared by the casts of every kind, so only the result outlives the next call.
template <class Kind>
void GrabbingPlacement::CastOthers(const ContactFilter& filter, const EntityCollider& caster,
                                   std::vector<EntityCollider*>& result) {
    result.clear();
    Overlap(filter, caster, overlapColliderCachedResults);
    const Entity* self = caster.Entity();
    for (Engine::Collider2D* hit : overlapColliderCachedResults) {
        auto* other = ComponentsCacheManager::GetCachedComponent<Kind>(&hit->gameObject());
        if (other && other->Entity() && other->Entity() != self) result.push_back(other);
    }
}

// One block collider settles the matter, so the search stops at the first. No entity is looked up,
// so a blocker counts even if it belongs to none.
bool GrabbingPlacement::CastWorldVsBlockColliders(const ContactFilter& filter, const EntityCollider& caster) {
    Overlap(filter, caster, worldVsBlockCollidersCachedResults);
    for (Engine::Collider2D* hit : worldVsBlockCollidersCachedResults)
        if (ComponentsCacheManager::GetCachedComponent<BlockCollider>(&hit->gameObject())) return true;
    return false;
}

void GrabbingPlacement::CastWorldVsPlacementAreaCollider(const ContactFilter& filter, const EntityCollider& caster,
                                                         std::vector<EntityCollider*>& result) {
    result.clear();
    const Engine::Collider2D* own = caster.Collider();
    if (!own) return;
    CastOthers<PlacementAreaCollider>(filter, caster, result);
    // Touching an area is not enough: the whole footprint must lie inside it. An item hanging half
    // over an area's edge loses that area as a candidate.
    std::erase_if(result, [own](EntityCollider* area) {
        const Engine::Collider2D* big = area->Collider();
        return !big || !GrabbingUtils::IsColliderFullyInsideOtherCollider(*own, *big);
    });
}

void GrabbingPlacement::CastWorldVsWorldColliders(const ContactFilter& filter, const EntityCollider& caster,
                                                  std::vector<EntityCollider*>& result) {
    CastOthers<WorldCollider>(filter, caster, result);
    // While the carried item stands in an area, only the footprints of items in that same area
    // count (the location is the one applied in the previous frame).
    const Grabbable* carried = caster.Grabbable();
    const PlacementAreaCollider* area = carried ? carried->CurrentArea() : nullptr;
    if (!area) return;
    std::erase_if(result, [area](EntityCollider* hit) {
        const Grabbable* other = hit->Grabbable();
        // For an item carried in area A, a neighbour in A stays an obstacle, while one on the
        // ground, in area B or without a Grabbable is dropped.
        return !other || other->CurrentArea() != area;
    });
}

void GrabbingPlacement::CastGrabVsGrabColliders(const ContactFilter& filter, const EntityCollider& caster,
                                                std::vector<EntityCollider*>& result) {
    CastOthers<GrabCollider>(filter, caster, result);
}

void GrabbingPlacement::CastGrabVsHoleColliders(const ContactFilter& filter, const EntityCollider& caster,
                                                std::vector<EntityCollider*>& result) {
    CastOthers<HoleCollider>(filter, caster, result);
}

// Picks the area whose owner has the greatest children depth level, which settles the choice when
// several areas contain the footprint. With depths 0, 2 and 2 the first 2 wins, since only a
// greater depth replaces the best; starting at -1 lets depth 0 win too. Areas without a Grabbable
// owner are passed over, so the result can be null for a list that is not empty.
PlacementAreaCollider* GrabbingPlacement::GetTopPriorityColliderBasedOnChildrenDepthLevel(
    const std::vector<EntityCollider*>& colliders) {
    PlacementAreaCollider* best = nullptr;
    int bestDepth = -1;
    for (EntityCollider* collider : colliders) {
        auto* area = dynamic_cast<PlacementAreaCollider*>(collider);
        const Grabbable* owner = area ? area->Grabbable() : nullptr;
        if (!owner) continue;
        const int depth = GrabbingUtils::GetChildrenDepthLevel(*owner);
        if (depth > bestDepth) {
            best = area;
            bestDepth = depth;
        }
    }
    return best;
}

PlacementAreaCollider* GrabbingPlacement::GetTopMostColliderBasedOnPositionHeight(
    const std::vector<EntityCollider*>& colliders) {
    PlacementAreaCollider* best = nullptr;
    for (EntityCollider* collider : colliders) {
        auto* area = dynamic_cast<PlacementAreaCollider*>(collider);
        if (!area) continue;
        // Only a strictly greater y replaces the best, so of two areas at equal height the earlier
        // one stays.
        if (!best || area->transform().position().y > best->transform().position().y) best = area;
    }
    if (!best && !colliders.empty()) best = dynamic_cast<PlacementAreaCollider*>(colliders.front());
    return best;
}

ILocation& GrabbingPlacement::FindLocation(Grabbable& grabbable) {
    if (grabbable.IgnoreOtherColliders()) return DefaultGroundLocation::Instance();
    WorldCollider* world = grabbable.WorldCollider();
    // Without a footprint nothing can be tested: the item stays where nothing collides.
    if (!world || !world->Collider()) return DefaultGroundLocation::Instance();

    const ContactFilter worldFilter = GetContactFilter(GrabLayerMask::WorldColliderMask());
    // Tested before any area is looked for, so a blocked spot stays invalid even inside a fitting
    // area.
    if (CastWorldVsBlockColliders(worldFilter, *world)) return InvalidLocation::Instance();

    // Cleared here because the cast below is skipped for items limited to the ground; they would
    // otherwise see the areas found by an earlier call.
    worldVsPlacementCollidersResult.clear();
    const Entity* self = grabbable.Entity();
    const EntityDefinition* definition = self ? self->Definition() : nullptr;
    if (!definition || !definition->CanOnlyBePlacedOnGround())
        CastWorldVsPlacementAreaCollider(GetContactFilter(GrabLayerMask::PlacementAreaColliderMask()), *world,
                                         worldVsPlacementCollidersResult);

    CastWorldVsWorldColliders(worldFilter, *world, worldVsWorldCollidersResult);

    proccessedCollidersResult.clear();
    for (EntityCollider* hit : worldVsWorldCollidersResult) {
        const Entity* other = hit->Entity();
        // The footprint of an item that offers an area is no obstacle, as the carried item would
        // stand in that area. Over a table holding a cup, the table is let through, but touching
        // the cup's footprint still makes the spot invalid. An item limited to the ground has no
        // candidates, so the table blocks it as well.
        const bool offersCandidate =
            std::any_of(worldVsPlacementCollidersResult.begin(), worldVsPlacementCollidersResult.end(),
                        [other](EntityCollider* area) { return area->Entity() == other; });
        if (!offersCandidate) proccessedCollidersResult.push_back(hit);
    }

    if (!proccessedCollidersResult.empty()) return InvalidLocation::Instance();
    if (worldVsPlacementCollidersResult.empty()) return DefaultGroundLocation::Instance();
    if (PlacementAreaCollider* area = GetTopPriorityColliderBasedOnChildrenDepthLevel(worldVsPlacementCollidersResult))
        return *area;
    // Reached when areas were found but none has a Grabbable owner to rank it by.
    return DefaultGroundLocation::Instance();
}

}  // namespace Game
