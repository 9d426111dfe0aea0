#include "level/snaps/DistanceRequirement.h"

#include "engine/object/GameObject.h"
#include "world/entities/Entity.h"

namespace Game::ThumbnailCreatorUtilities {

DistanceRequirement::DistanceRequirement(DefinitionList required, float reach)
    : requiredEntitiesDefinition(std::move(required)),
      requirementDefinitionsAmountLookup(CountList(requiredEntitiesDefinition)),
      distance(reach) {}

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
        candidates.push_back({DefinitionOf(*entity), entity->transform().position().xy()});
    }

    insideRangeEntities.clear();
    for (std::size_t a = 0; a < candidates.size(); ++a) {
        entityVsOthersAmountLookup.clear();
        for (const Candidate& other : candidates) {
            const Engine::Vec2 d = other.position - candidates[a].position;
            if (d.x * d.x + d.y * d.y < sqrMaxDistance) ++entityVsOthersAmountLookup[other.definition];
        }
        if (DoesDictionaryFulfillRequirement(requiredEntitiesDefinition, requirementDefinitionsAmountLookup,
                                             entityVsOthersAmountLookup))
            insideRangeEntities.push_back(processedEntities[a]);
    }

    currentDefinitionsAmountLookup.clear();
    for (const auto& ref : insideRangeEntities) ++currentDefinitionsAmountLookup[DefinitionOf(*ref.Get())];
    return DoesDictionaryFulfillRequirement(requiredEntitiesDefinition, requirementDefinitionsAmountLookup,
                                            currentDefinitionsAmountLookup);
}

}  // namespace Game::ThumbnailCreatorUtilities
