#pragma once
// Some item of the parent definition carries at least requiredAmount items of one category
// (an item's category is the first tag of its definition). It judges the items kept by its
// own last validity pass (ProcessEntitiesValidity, which its caller runs first), not the items
// it is given. No snap builds it from its template.
#include "level/snaps/PhotoSetRequirement.h"

namespace Game::ThumbnailCreatorUtilities {

class ParentingSameCategoryRequirement : public PhotoSetRequirement {
public:
    ParentingSameCategoryRequirement(std::shared_ptr<EntityDefinition> parentDefinition, std::int32_t requiredAmount,
                                     std::shared_ptr<const Quellis::Tagging::Tag> category);

    bool IsFulfilled(std::span<Entity* const> allEntities, Engine::Vec3 center, Engine::Vec3 size,
                     float maxDistance) override;
    // The item is of the parent definition, has no category, or is of this category.
    bool IsEntityValid(const Entity& entity) const override;

    const std::shared_ptr<EntityDefinition>& ParentDefinition() const { return parentDefinition; }
    std::int32_t RequiredAmount() const { return requiredAmount; }
    const std::shared_ptr<const Quellis::Tagging::Tag>& Category() const { return category; }

private:
    std::shared_ptr<EntityDefinition> parentDefinition;
    std::int32_t requiredAmount = 0;
    std::shared_ptr<const Quellis::Tagging::Tag> category;
    std::vector<Entity*> resolved;  // processedEntities resolved once a test
};

}  // namespace Game::ThumbnailCreatorUtilities
