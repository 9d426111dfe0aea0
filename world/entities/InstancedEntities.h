#pragma once
// The live registry of placed items of the level scene, their counts per definition, the item
// limit, and the two ways an item comes into being: brand new from the catalogue, or rebuilt
// with its children from a saved record.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "foundation/utils/AbstractGenericListManager.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityData.h"

namespace Game {

class EntitiesDatabase;
struct EntityDefinition;

class InstancedEntities : public Quellis::Utils::Common::AbstractGenericListManager<Entity> {
public:
    using Base = Quellis::Utils::Common::AbstractGenericListManager<Entity>;

    std::shared_ptr<EntitiesDatabase> entitiesDatabase;  // set by the scene

    // Picks up the live items already standing in the scene (never previews).
    void Start() override;
    void Add(Entity* entity) override;
    void Remove(Entity* entity) override;

    // The registry of the scene, or null (also when the recorded one is of another type).
    static InstancedEntities* Instance();

    // The first live item, in snapshot order, with that instance id; null when none has it.
    static Entity* Get(const std::string& instanceId);
    // Whether the number of live items is below the game's item limit.
    static bool CanSpawnMoreEntities();
    static std::shared_ptr<EntityDefinition> GetDefinitionFromId(const std::string& id);
    static std::size_t AmountOfUniqueEntities();
    static bool Contains(const Entity* entity);
    static int CountEntitiesWithDefinition(const EntityDefinition* definition);

    // A brand-new item at position (no rotation, top level, not flipped, no rewards), on the ground.
    static Entity* CreateNewEntity(const std::shared_ptr<EntityDefinition>& definition, Engine::Vec3 position);
    // The item of a saved record with all its children, or null (logged) when its definition
    // or template is missing. A preview (with its children) stays out of the registry.
    static Entity* CreateEntityFromData(const EntityData& record, EntityPresence presence = EntityPresence::Live);
    static std::string CreateNewId();

    // Raised for each item that becomes live, from its Setup; level play adds its own
    // components to every item here.
    static Engine::Event<Entity&>& onEntityAdded() {
        static Engine::Event<Entity&> event;
        return event;
    }

private:
    bool ListContains(const Entity* entity) const { return Base::Contains(entity); }
    Entity* Rebuild(const EntityData& record, EntityPresence presence);

    std::unordered_map<const EntityDefinition*, std::shared_ptr<EntityDefinition>> uniqueEntities;
};

}  // namespace Game
