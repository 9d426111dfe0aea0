/*
 * Keeps the scene's registry of placed items and turns definitions or saved records into items.
 * Both ways of creating an item copy the definition's template, place the copy and then call its
 * Setup, which brings a live item into the registry through Add. A saved record is rebuilt
 * recursively: the parent first, then each child, which is moved into the parent's area named in
 * its record. The static queries go through Instance and read a snapshot of the list, skipping
 * references whose item is gone; without a registry they answer null, false or zero.
 */
#include "world/entities/InstancedEntities.h"

#include <algorithm>

#include "core/startup/Global.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/SortingLayerController.h"
#include "world/locations/DefaultGroundLocation.h"

namespace Game {

InstancedEntities* InstancedEntities::Instance() { return dynamic_cast<InstancedEntities*>(Base::Instance()); }

void InstancedEntities::Start() {
    // Items that registered before this ran are skipped, so they are neither listed twice nor
    // announced twice.
    for (Entity* element : Engine::FindObjectsOfType<Entity>())
        if (!element->IsPreview() && !ListContains(element)) Add(element);
}

// A second item of a known definition leaves the table as it is, since try_emplace keeps the first
// entry. The event comes last, so its listeners already find the definition counted.
void InstancedEntities::Add(Entity* entity) {
    Base::Add(entity);
    if (!entity) return;
    if (const auto& definition = entity->SharedDefinition()) uniqueEntities.try_emplace(definition.get(), definition);
    onEntityAdded().Invoke(*entity);
}

void InstancedEntities::Remove(Entity* entity) {
    // The definition is read before the base class drops the item, because the table below is
    // keyed by it.
    const EntityDefinition* definition = entity ? entity->Definition() : nullptr;
    Base::Remove(entity);
    if (!definition) return;
    const auto snapshot = Elements();
    const bool stillThere = std::any_of(snapshot->begin(), snapshot->end(), [&](const Engine::Ref<Entity>& ref) {
        const Entity* e = ref.Get();
        // The item being removed is left out of the search even if the snapshot still lists it.
        // With two items of one definition, removing the first keeps the table entry and removing
        // the second erases it.
        return e && e != entity && e->Definition() == definition;
    });
    if (!stillThere) uniqueEntities.erase(definition);
}

Entity* InstancedEntities::Get(const std::string& instanceId) {
    InstancedEntities* registry = Instance();
    if (!registry) return nullptr;
    const auto snapshot = registry->Elements();
    for (const auto& ref : *snapshot)
        if (Entity* e = ref.Get(); e && e->InstanceId() == instanceId) return e;
    return nullptr;
}

bool InstancedEntities::CanSpawnMoreEntities() {
    InstancedEntities* registry = Instance();
    const std::size_t count = registry ? registry->Count() : 0;
    const auto limit = Global::Parameters().MaxAmountOfEntities();
    // The sign test comes before the cast, as a negative limit would turn into a huge unsigned
    // number. A limit of 50 accepts a count of 49 and refuses 50; a limit of zero or less refuses
    // every item.
    return limit > 0 && count < static_cast<std::size_t>(limit);
}

std::shared_ptr<EntityDefinition> InstancedEntities::GetDefinitionFromId(const std::string& id) {
    InstancedEntities* registry = Instance();
    if (!registry || !registry->entitiesDatabase) return nullptr;
    return registry->entitiesDatabase->GetShared(id);
}

std::size_t InstancedEntities::AmountOfUniqueEntities() {
    InstancedEntities* registry = Instance();
    return registry ? registry->uniqueEntities.size() : 0;
}

bool InstancedEntities::Contains(const Entity* entity) {
    InstancedEntities* registry = Instance();
    // A null item has to be refused here: a reference to a destroyed item also reads as null and
    // would match it.
    if (!registry || !entity) return false;
    const auto snapshot = registry->Elements();
    return std::any_of(snapshot->begin(), snapshot->end(),
                       [entity](const Engine::Ref<Entity>& ref) { return ref.Get() == entity; });
}

int InstancedEntities::CountEntitiesWithDefinition(const EntityDefinition* definition) {
    InstancedEntities* registry = Instance();
    if (!registry || !definition) return 0;
    const auto snapshot = registry->Elements();
    return static_cast<int>(std::count_if(snapshot->begin(), snapshot->end(), [definition](const Engine::Ref<Entity>& ref) {
        const Entity* e = ref.Get();
        return e && e->Definition() == definition;
    }));
}

namespace {

Entity* CopyTemplate(const EntityDefinition& definition, Engine::Vec3 position) {
    Engine::GameObject* source = definition.TemplateObject();
    // The template is checked before it is copied, so one without an Entity component leaves no
    // stray object in the scene.
    if (!source || !source->GetComponent<Entity>()) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(*source, nullptr, false);
    if (!copy) return nullptr;
    copy->transform().SetPosition(position);
    copy->transform().SetEulerAngles({0, 0, 0});
    return copy->GetComponent<Entity>();
}

}  // namespace

Entity* InstancedEntities::CreateNewEntity(const std::shared_ptr<EntityDefinition>& definition, Engine::Vec3 position) {
    if (!definition) return nullptr;
    Entity* entity = CopyTemplate(*definition, position);
    if (!entity) {
        Engine::Log::Error("Entity template " + definition->AssetName() + " is null");
        return nullptr;
    }
    entity->Setup(CreateNewId(), false, definition, 0, 0);
    return entity;
}

Entity* InstancedEntities::CreateEntityFromData(const EntityData& record, EntityPresence presence) {
    InstancedEntities* registry = Instance();
    if (!registry) {
        Engine::Log::Error("InstancedEntities: no item registry in the scene; the item " + record.instanceGuid +
                           " cannot be rebuilt");
        return nullptr;
    }
    return registry->Rebuild(record, presence);
}

Entity* InstancedEntities::Rebuild(const EntityData& record, EntityPresence presence) {
    std::shared_ptr<EntityDefinition> definition = entitiesDatabase ? entitiesDatabase->GetShared(record.definitionGuid) : nullptr;
    if (!definition) {
        Engine::Log::Error("Entity with id: " + record.definitionGuid + " doesn't exists");
        return nullptr;
    }
    // For a child this position is provisional: its record holds a position local to the area,
    // which the parent's loop applies after the re-parenting.
    Entity* entity = CopyTemplate(*definition, Engine::Vec3(record.position, 0));
    if (!entity) {
        Engine::Log::Error("Entity template " + definition->AssetName() + " is null");
        return nullptr;
    }
    // The stored flip is absolute; applied here at the top level, where local and world scale
    // agree, it survives the re-parenting below (which keeps the world scale).
    entity->Setup(record.instanceGuid, record.isFlipped, definition, record.coinsValue, record.ticketsValue, presence);

    for (const EntityData& childRecord : record.children) {
        Entity* child = Rebuild(childRecord, presence);
        // A child that cannot be rebuilt is dropped together with its own children, while its
        // siblings are still rebuilt.
        if (!child) continue;
        Grabbable* grabbable = child->Grabbable();
        if (!grabbable) continue;
        if (PlacementAreaCollider* area = entity->GetPlacementAreaWithId(childRecord.locationInstanceGuid)) {
            grabbable->SetLocation(*area);
        } else {
            Engine::Log::Error("Child location is null. " + child->gameObject().GetName(), child->gameObject().GetName());
            grabbable->SetLocation(DefaultGroundLocation::Instance());
        }
        // The location must be set before this, because the sorting controller's release handler
        // looks up the current area to find the carrier it follows.
        grabbable->SetReleased();
        if (SortingLayerController* sorting = grabbable->SortingLayerController()) sorting->RefreshSortingOrderValue();
        // Written last because SetLocation keeps the world placement; set any earlier, the local
        // position would be changed by the re-parenting.
        child->transform().SetLocalPosition(Engine::Vec3(childRecord.position, 0));
    }
    return entity;
}

std::string InstancedEntities::CreateNewId() { return Engine::Guid::NewText(); }

}  // namespace Game
