#include "level/snaps/DistanceRequirement.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "world/entities/Entity.h"

namespace Game::ThumbnailCreatorUtilities {

DistanceRequirement::DistanceRequirement(DefinitionList required, float reach)
    : requiredEntitiesDefinition(std::move(required)),
      requirementDefinitionsAmountLookup(CountList(requiredEntitiesDefinition)),
      distance(reach) {
    for (const auto& definition : requiredEntitiesDefinition)
        if (slots.try_emplace(definition.get(), requiredBySlot.size()).second)
            requiredBySlot.push_back(requirementDefinitionsAmountLookup.at(definition.get()));
    entityVsOthersAmount.resize(requiredBySlot.size());
}

bool DistanceRequirement::NeighboursMeetTheList() const {
    // Every distinct definition of the list asks for at least one item, so "present with at
    // least the required count" is "count at least the required count".
    for (std::size_t s = 0; s < requiredBySlot.size(); ++s)
        if (entityVsOthersAmount[s] < requiredBySlot[s]) return false;
    return true;
}

bool DistanceRequirement::IsEntityValid(const Entity& entity) const {
    const EntityDefinition* definition = DefinitionOf(entity);
    return definition && requirementDefinitionsAmountLookup.count(definition) != 0;
}

bool DistanceRequirement::IsFulfilled(std::span<Entity* const> allEntities, Engine::Vec3 center, Engine::Vec3,
                                      float maxDistance) {
    ProcessEntitiesValidity(allEntities, center, maxDistance);
    const float sqrMaxDistance = maxDistance * maxDistance;

    // The processed items were alive a moment ago; read each one's definition and place once.
    candidates.clear();
    for (const auto& ref : processedEntities) {
        const Entity* entity = ref.Get();
        candidates.push_back({slots.at(DefinitionOf(*entity)), entity->transform().position().xy()});
    }

    insideRangeEntities.clear();
    for (std::size_t a = 0; a < candidates.size(); ++a) {
        std::fill(entityVsOthersAmount.begin(), entityVsOthersAmount.end(), 0);
        const Engine::Vec2 here = candidates[a].position;
        bool met = requiredBySlot.empty();
        // Counting further cannot undo a met list, so the scan stops as soon as it is met.
        for (std::size_t b = 0; b < candidates.size() && !met; ++b) {
            const Engine::Vec2 d = candidates[b].position - here;
            if (d.x * d.x + d.y * d.y < sqrMaxDistance) {
                ++entityVsOthersAmount[candidates[b].slot];
                met = NeighboursMeetTheList();
            }
        }
        if (met) insideRangeEntities.push_back(processedEntities[a]);
    }

    currentDefinitionsAmountLookup.clear();
    for (const auto& ref : insideRangeEntities) ++currentDefinitionsAmountLookup[DefinitionOf(*ref.Get())];
    return DoesDictionaryFulfillRequirement(requiredEntitiesDefinition, requirementDefinitionsAmountLookup,
                                            currentDefinitionsAmountLookup);
}

}  // namespace Game::ThumbnailCreatorUtilities
