/*
 * Looks for one parent item that carries enough items of the category by itself. IsEntityValid
 * decides who may take part, and IsFulfilled then tests every pair of the kept items, so its cost
 * grows with their square.
 */
#include "level/snaps/ParentingSameCategoryRequirement.h"

#include "world/entities/Entity.h"

namespace Game::ThumbnailCreatorUtilities {

ParentingSameCategoryRequirement::ParentingSameCategoryRequirement(std::shared_ptr<EntityDefinition> parent,
                                                                   std::int32_t amount,
                                                                   std::shared_ptr<const Quellis::Tagging::Tag> tag)
    : parentDefinition(std::move(parent)), requiredAmount(amount), category(std::move(tag)) {}

bool ParentingSameCategoryRequirement::IsEntityValid(const Entity& entity) const {
    const EntityDefinition* definition = DefinitionOf(entity);
    if (!definition) return false;
    if (definition == parentDefinition.get()) return true;
    const Quellis::Tagging::Tag* own = CategoryOf(entity);
    // An item without a category passes here, yet IsFulfilled never counts it, since that asks for
    // a non-null tag.
    return !own || own == category.get();
}

bool ParentingSameCategoryRequirement::IsFulfilled(std::span<Entity* const>, Engine::Vec3, Engine::Vec3, float) {
    if (!parentDefinition) return false;
    // The list of the last validity pass; items destroyed since then take no part.
    resolved.clear();
    for (const auto& ref : processedEntities)
        if (Entity* entity = ref.Get()) resolved.push_back(entity);
    for (Entity* parent : resolved) {
        if (DefinitionOf(*parent) != parentDefinition.get()) continue;
        // The count restarts for each parent: with three required, parents carrying two and one
        // fail together. A required amount of zero is met by any parent present.
        std::int32_t count = 0;
        for (Entity* child : resolved) {
            const Quellis::Tagging::Tag* own = CategoryOf(*child);
            if (own && own == category.get() && StandsOn(*child, *parent)) ++count;
        }
        if (count >= requiredAmount) return true;
    }
    return false;
}

}  // namespace Game::ThumbnailCreatorUtilities
