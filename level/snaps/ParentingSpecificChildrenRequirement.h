#pragma once
// Items of the parent definition carry the required children. The children counted are those
// standing on any framed item of the parent definition, added up over the parents in frame
// order: the requirement holds at the first parent after which the running counts suffice.
// Without a parent definition (its id named none) it never holds.
#include "level/snaps/PhotoSetRequirement.h"

namespace Game::ThumbnailCreatorUtilities {

class ParentingSpecificChildrenRequirement : public PhotoSetRequirement {
public:
    ParentingSpecificChildrenRequirement(std::shared_ptr<EntityDefinition> parentDefinition,
                                         DefinitionList childrenDefinitions);

    bool IsFulfilled(std::span<Entity* const> allEntities, Engine::Vec3 center, Engine::Vec3 size,
                     float maxDistance) override;
    // The item is of the parent definition or of one of the children's.
    bool IsEntityValid(const Entity& entity) const override;

    const std::shared_ptr<EntityDefinition>& ParentDefinition() const { return parentDefinition; }
    const DefinitionList& ChildrenDefinitions() const { return childrenDefinitions; }
    const DefinitionCounts& RequireAmount() const { return requireAmount; }

private:
    std::shared_ptr<EntityDefinition> parentDefinition;
    DefinitionList childrenDefinitions;
    const DefinitionCounts requireAmount;
    DefinitionCounts currentAmount;
    // The given items of a required child definition, each with the item it stands on (or
    // null), found once a test rather than once per parent.
    struct Child {
        const Entity* standsOn;
        const EntityDefinition* definition;
    };
    std::vector<Child> children;
};

}  // namespace Game::ThumbnailCreatorUtilities
