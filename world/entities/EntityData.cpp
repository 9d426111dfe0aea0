#include "world/entities/EntityData.h"

#include "engine/object/GameObject.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/locations/ILocation.h"

namespace Game {

namespace {

// The item whose placement area the item stands in; null on the ground or anywhere else.
const Entity* AreaOwnerOf(const Entity& entity) {
    const Game::Grabbable* grabbable = entity.Grabbable();
    if (!grabbable) return nullptr;
    const PlacementAreaCollider* area = grabbable->CurrentArea();
    return area ? area->Entity() : nullptr;
}

}  // namespace

EntityData EntityData::FromInstance(const Entity& entity) {
    EntityData record;
    if (const EntityDefinition* definition = entity.Definition()) record.definitionGuid = definition->Id();
    record.coinsValue = entity.CoinsValue();
    record.ticketsValue = entity.TicketsValue();
    record.instanceGuid = entity.InstanceId();
    if (const Game::Grabbable* grabbable = entity.Grabbable()) {
        if (const ILocation* location = grabbable->CurrentLocation()) record.locationInstanceGuid = location->Id();
    }
    if (const Entity* owner = AreaOwnerOf(entity)) record.parentEntityInstanceGuid = owner->InstanceId();
    const Engine::Vec3 local = entity.transform().localPosition();
    record.position = GetRoundedPosition(local.x, local.y);
    record.isFlipped = entity.IsAbsoluteFlipped();

    for (Entity* descendant : entity.gameObject().GetComponentsInChildren<Entity>()) {
        if (descendant == &entity || !descendant->enabled()) continue;
        const Entity* owner = AreaOwnerOf(*descendant);
        // An item in the area of some item below this one is written under that item.
        if (owner && owner != &entity) continue;
        record.children.push_back(FromInstance(*descendant));
    }
    return record;
}

}  // namespace Game
