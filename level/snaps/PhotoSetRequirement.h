#pragma once
// One test that framed items must pass to reproduce a snap's arrangement. A snap builds its
// requirements from its template's items when the level is loaded and asks each of them in
// turn whether the items inside the snap camera's frame meet it.
//
// Definitions are compared by identity (the same EntityDefinition object), never by name.
// Each requirement keeps its working lists and maps between tests: every test clears and
// refills them, so a test allocates nothing once they have grown to the frame's size. A
// requirement is never tested from inside a test of itself.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Quellis::Tagging {
struct Tag;
}

namespace Game {
class Entity;
struct EntityDefinition;
}  // namespace Game

namespace Game::ThumbnailCreatorUtilities {

// A required list: a definition may occur several times, each occurrence asks for one more item.
using DefinitionList = std::vector<std::shared_ptr<EntityDefinition>>;
// Definition -> number of items (or of occurrences in a required list).
using DefinitionCounts = std::unordered_map<const EntityDefinition*, std::int32_t>;

class PhotoSetRequirement {
public:
    virtual ~PhotoSetRequirement() = default;

    // Whether the items (in the order given) meet the requirement around center. size is the
    // snap's size (no kind reads it); maxDistance the snap's reach.
    virtual bool IsFulfilled(std::span<Entity* const> allEntities, Engine::Vec3 center, Engine::Vec3 size,
                             float maxDistance) = 0;
    // Whether the item may take part in this requirement.
    virtual bool IsEntityValid(const Entity& entity) const = 0;

    // Keeps, in order, the valid items whose position lies within maxDistance of center
    // (inclusive, z included).
    void ProcessEntitiesValidity(std::span<Entity* const> allEntities, Engine::Vec3 center, float maxDistance);
    // The squared 3D distance from the item's world position to center is at most sqrMaxDistance.
    static bool IsEntityInsideRange(const Entity& entity, Engine::Vec3 center, float sqrMaxDistance);

    // The items the last test examined (an item destroyed since reads as empty).
    const std::vector<Engine::Ref<Entity>>& ProcessedEntities() const { return processedEntities; }

    // --- shared by the kinds
    // The item's definition, or null.
    static const EntityDefinition* DefinitionOf(const Entity& entity);
    // The first tag of the item's definition's tag set, or null when it has none.
    static const Quellis::Tagging::Tag* CategoryOf(const Entity& entity);
    // Whether the item stands in a placement area of parent.
    static bool StandsOn(const Entity& child, const Entity& parent);
    // The item whose placement area the item stands in, or null (on the ground).
    static const Entity* Owner(const Entity& child);
    // The occurrences of each definition of the list.
    static DefinitionCounts CountList(const DefinitionList& list);
    // Every entry of the list, in list order, finds its definition in current with at least its
    // required count; the first entry that fails answers false, an empty list true.
    static bool DoesDictionaryFulfillRequirement(const DefinitionList& list, const DefinitionCounts& required,
                                                 const DefinitionCounts& current);

protected:
    // Replaces processedEntities with every item given, unfiltered.
    void TakeAllEntities(std::span<Entity* const> allEntities);

    std::vector<Engine::Ref<Entity>> processedEntities;
};

}  // namespace Game::ThumbnailCreatorUtilities
