#pragma once
// The template's items that stand on the ground must stand together again: for every required
// definition, enough items of it lie within the snap's reach of the frame's centre, and each
// of them has the whole arrangement within that reach of itself. The reach from the centre is
// inclusive and measured in 3D; the reach between two items is strict and ignores depth.
#include "level/snaps/PhotoSetRequirement.h"

namespace Game::ThumbnailCreatorUtilities {

class DistanceRequirement : public PhotoSetRequirement {
public:
    DistanceRequirement(DefinitionList requiredEntitiesDefinition, float distance);

    bool IsFulfilled(std::span<Entity* const> allEntities, Engine::Vec3 center, Engine::Vec3 size,
                     float maxDistance) override;
    // The item's definition is required.
    bool IsEntityValid(const Entity& entity) const override;

    const DefinitionList& RequiredEntitiesDefinition() const { return requiredEntitiesDefinition; }
    const DefinitionCounts& RequirementDefinitionsAmountLookup() const { return requirementDefinitionsAmountLookup; }
    // The distance given when built; the test uses the reach it is asked with.
    float Distance() const { return distance; }
    // The items of the last test that had the whole arrangement around them.
    const std::vector<Engine::Ref<Entity>>& InsideRangeEntities() const { return insideRangeEntities; }

private:
    // The counts around one item are kept per required definition in a flat array (a slot per
    // distinct required definition): the pairwise step is the quadratic part of the test.
    struct Candidate {
        std::size_t slot;
        Engine::Vec2 position;
    };
    bool NeighboursMeetTheList() const;

    DefinitionList requiredEntitiesDefinition;
    const DefinitionCounts requirementDefinitionsAmountLookup;
    float distance = 0;
    std::vector<Engine::Ref<Entity>> insideRangeEntities;
    DefinitionCounts currentDefinitionsAmountLookup;
    std::vector<std::int32_t> entityVsOthersAmount;  // by slot: the counts around one item
    std::unordered_map<const EntityDefinition*, std::size_t> slots;
    std::vector<std::int32_t> requiredBySlot;
    std::vector<Candidate> candidates;  // the processed items, resolved once a test
};

}  // namespace Game::ThumbnailCreatorUtilities
