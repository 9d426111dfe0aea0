#pragma once
// Among the framed items, each required definition occurs at least as often as in the
// template. Items of other definitions neither help nor hinder.
#include "level/snaps/PhotoSetRequirement.h"

namespace Game::ThumbnailCreatorUtilities {

class AmountRequirement : public PhotoSetRequirement {
public:
    explicit AmountRequirement(DefinitionList requiredEntitiesDefinition);

    bool IsFulfilled(std::span<Entity* const> allEntities, Engine::Vec3 center, Engine::Vec3 size,
                     float maxDistance) override;
    // The item's definition is required.
    bool IsEntityValid(const Entity& entity) const override;

    const DefinitionList& RequiredEntitiesDefinition() const { return requiredEntitiesDefinition; }
    const DefinitionCounts& RequirementDefinitionsAmountLookup() const { return requirementDefinitionsAmountLookup; }

private:
    DefinitionList requiredEntitiesDefinition;
    const DefinitionCounts requirementDefinitionsAmountLookup;
    DefinitionCounts currentDefinitionsAmountLookup;
};

}  // namespace Game::ThumbnailCreatorUtilities
