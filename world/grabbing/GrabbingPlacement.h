#pragma once
// Where a carried item would land if let go now: the ground, one placement area of another
// item, or the invalid location. Runs every frame while an item is carried; its lists are
// static and emptied by each call, so it is not reentrant (main thread only).
#include <vector>

#include "engine/physics/Collider2D.h"

namespace Game {

class EntityCollider;
class Grabbable;
class ILocation;
class PlacementAreaCollider;

class GrabbingPlacement {
public:
    // A query filter: triggers included, one layer mask, no depth or angle limits.
    struct ContactFilter {
        int layerMask = 0;
        bool useTriggers = true;
    };
    static ContactFilter GetContactFilter(int mask) { return ContactFilter{mask, true}; }

    static ILocation& FindLocation(Grabbable& grabbable);

    // The steps of the evaluations. Each takes the filter, the caster and the list it fills.
    static bool CastWorldVsBlockColliders(const ContactFilter& filter, const EntityCollider& caster);
    static void CastWorldVsPlacementAreaCollider(const ContactFilter& filter, const EntityCollider& caster,
                                                 std::vector<EntityCollider*>& result);
    static void CastWorldVsWorldColliders(const ContactFilter& filter, const EntityCollider& caster,
                                          std::vector<EntityCollider*>& result);
    static void CastGrabVsGrabColliders(const ContactFilter& filter, const EntityCollider& caster,
                                        std::vector<EntityCollider*>& result);
    static void CastGrabVsHoleColliders(const ContactFilter& filter, const EntityCollider& caster,
                                        std::vector<EntityCollider*>& result);
    // The candidate area whose owner stands deepest; the earliest on ties; null for none.
    static PlacementAreaCollider* GetTopPriorityColliderBasedOnChildrenDepthLevel(
        const std::vector<EntityCollider*>& colliders);
    // Among the areas of the list, the one standing highest in the world (the first on ties);
    // when none qualifies, the first entry if it is an area.
    static PlacementAreaCollider* GetTopMostColliderBasedOnPositionHeight(const std::vector<EntityCollider*>& colliders);

private:
    // Raw hits of one query, filtered into entity colliders of other items.
    template <class Kind>
    static void CastOthers(const ContactFilter& filter, const EntityCollider& caster, std::vector<EntityCollider*>& result);

    static inline std::vector<Engine::Collider2D*> overlapColliderCachedResults;
    static inline std::vector<Engine::Collider2D*> worldVsBlockCollidersCachedResults;
    static inline std::vector<EntityCollider*> worldVsWorldCollidersResult;
    static inline std::vector<EntityCollider*> worldVsPlacementCollidersResult;
    static inline std::vector<EntityCollider*> proccessedCollidersResult;
};

}  // namespace Game
