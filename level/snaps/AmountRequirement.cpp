/*
 * Counts the framed items by definition and compares the tally with one made from the required
 * list at construction. Each test starts its tally afresh; centre, size and reach play no part.
 */
#include "level/snaps/AmountRequirement.h"

#include "world/entities/Entity.h"

namespace Game::ThumbnailCreatorUtilities {

AmountRequirement::AmountRequirement(DefinitionList required)
    : requiredEntitiesDefinition(std::move(required)),
      requirementDefinitionsAmountLookup(CountList(requiredEntitiesDefinition)) {}

bool AmountRequirement::IsEntityValid(const Entity& entity) const {
    const EntityDefinition* definition = DefinitionOf(entity);
    return definition && requirementDefinitionsAmountLookup.count(definition) != 0;
}

bool AmountRequirement::IsFulfilled(std::span<Entity* const> allEntities, Engine::Vec3, Engine::Vec3, float) {
    TakeAllEntities(allEntities);
    currentDefinitionsAmountLookup.clear();
    // Null items and items without a definition are skipped. A list of A, A, B needs two A and one
    // B, so framed A, B, B fails.
    for (Entity* entity : allEntities)
        if (entity)
            if (const EntityDefinition* definition = DefinitionOf(*entity)) ++currentDefinitionsAmountLookup[definition];
    return DoesDictionaryFulfillRequirement(requiredEntitiesDefinition, requirementDefinitionsAmountLookup,
                                            currentDefinitionsAmountLookup);
}

}  // namespace Game::ThumbnailCreatorUtilities
