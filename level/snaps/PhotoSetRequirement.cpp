/*
 * Common ground for the tests a snap runs on framed items: selecting the items to work on, reading
 * an item's definition, category and support, and comparing present counts with required ones.
 * Both selection methods overwrite the same processedEntities list, so it reflects the latest call
 * only. The static helpers keep no state.
 */
#include "level/snaps/PhotoSetRequirement.h"

#include "engine/object/GameObject.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"

namespace Game::ThumbnailCreatorUtilities {

void PhotoSetRequirement::ProcessEntitiesValidity(std::span<Entity* const> allEntities, Engine::Vec3 center,
                                                  float maxDistance) {
    processedEntities.clear();
    // Squared once here so that no item needs a square root: a reach of 3 is compared as 9, and an
    // offset of (1, 2, 2) just passes.
    const float sqrMaxDistance = maxDistance * maxDistance;
    for (Entity* entity : allEntities)
        if (entity && IsEntityValid(*entity) && IsEntityInsideRange(*entity, center, sqrMaxDistance))
            processedEntities.emplace_back(entity);
}

bool PhotoSetRequirement::IsEntityInsideRange(const Entity& entity, Engine::Vec3 center, float sqrMaxDistance) {
    const Engine::Vec3 d = entity.transform().position() - center;
    return d.x * d.x + d.y * d.y + d.z * d.z <= sqrMaxDistance;
}

void PhotoSetRequirement::TakeAllEntities(std::span<Entity* const> allEntities) {
    processedEntities.clear();
    for (Entity* entity : allEntities)
        if (entity) processedEntities.emplace_back(entity);
}

const EntityDefinition* PhotoSetRequirement::DefinitionOf(const Entity& entity) { return entity.Definition(); }

const Quellis::Tagging::Tag* PhotoSetRequirement::CategoryOf(const Entity& entity) {
    const EntityDefinition* definition = entity.Definition();
    if (!definition) return nullptr;
    // Only the first tag counts, so the order of tags in the set decides the category.
    const auto& tags = definition->TagSet().Tags();
    return tags.empty() ? nullptr : tags.front().Get();
}

// Direct support only: a cup on a tray on a table stands on the tray, not on the table.
bool PhotoSetRequirement::StandsOn(const Entity& child, const Entity& parent) { return Owner(child) == &parent; }

const Entity* PhotoSetRequirement::Owner(const Entity& child) {
    const Grabbable* grabbable = child.Grabbable();
    const PlacementAreaCollider* area = grabbable ? grabbable->CurrentArea() : nullptr;
    return area ? area->Entity() : nullptr;
}

DefinitionCounts PhotoSetRequirement::CountList(const DefinitionList& list) {
    DefinitionCounts counts;
    // A new key starts at zero, so the list A, A, B gives A 2 and B 1.
    for (const auto& definition : list) ++counts[definition.get()];
    return counts;
}

bool PhotoSetRequirement::DoesDictionaryFulfillRequirement(const DefinitionList& list, const DefinitionCounts& required,
                                                           const DefinitionCounts& current) {
    for (const auto& definition : list) {
        const auto have = current.find(definition.get());
        if (have == current.end()) return false;
        const auto need = required.find(definition.get());
        // A definition absent from required only has to be present; with A required twice, one A
        // in current fails.
        if (need != required.end() && have->second < need->second) return false;
    }
    return true;
}

}  // namespace Game::ThumbnailCreatorUtilities
