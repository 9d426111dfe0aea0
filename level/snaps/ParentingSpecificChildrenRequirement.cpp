/*
 * Gathers the framed items of the required child definitions with what each stands on, then walks
 * the parents and adds up their children. Unlike a count per parent, the tally is shared, so
 * children spread over several parents can meet the list together.
 */
#include "level/snaps/ParentingSpecificChildrenRequirement.h"

#include "world/entities/Entity.h"

namespace Game::ThumbnailCreatorUtilities {

ParentingSpecificChildrenRequirement::ParentingSpecificChildrenRequirement(std::shared_ptr<EntityDefinition> parent,
                                                                           DefinitionList children)
    : parentDefinition(std::move(parent)), childrenDefinitions(std::move(children)), requireAmount(CountList(childrenDefinitions)) {}

bool ParentingSpecificChildrenRequirement::IsEntityValid(const Entity& entity) const {
    const EntityDefinition* definition = DefinitionOf(entity);
    return definition && (definition == parentDefinition.get() || requireAmount.count(definition) != 0);
}

bool ParentingSpecificChildrenRequirement::IsFulfilled(std::span<Entity* const> allEntities, Engine::Vec3,
                                                       Engine::Vec3, float) {
    currentAmount.clear();
    TakeAllEntities(allEntities);
    // Without this return, an item that has no definition would equal the null parent definition
    // below and pass as a parent.
    if (!parentDefinition) return false;
    children.clear();
    for (Entity* child : allEntities) {
        if (!child) continue;
        const EntityDefinition* definition = DefinitionOf(*child);
        if (definition && requireAmount.count(definition) != 0) children.push_back({Owner(*child), definition});
    }
    for (Entity* parent : allEntities) {
        if (!parent || DefinitionOf(*parent) != parentDefinition.get()) continue;
        // The tally is not cleared between parents: with two A required, one A on each of two
        // parents passes at the second. A parent listed twice would add its children twice.
        for (const Child& child : children)
            if (child.standsOn == parent) ++currentAmount[child.definition];
        if (DoesDictionaryFulfillRequirement(childrenDefinitions, requireAmount, currentAmount)) return true;
    }
    return false;
}

}  // namespace Game::ThumbnailCreatorUtilities
