#pragma once
// The saved record of one placed item in a level file, with the items standing in its
// placement areas as children. Written and read through the record field list, in this order.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"

namespace Game {

class Entity;

struct EntityData {
    std::string definitionGuid;
    std::string instanceGuid;
    std::string parentEntityInstanceGuid;
    std::string locationInstanceGuid;  // "DefaultGroundLocation" or a placement area's guid
    Engine::Vec2 position;             // local to the parent's area, rounded (GetRoundedPosition)
    bool isFlipped = false;            // the absolute flip
    std::int32_t coinsValue = 0;
    std::int32_t ticketsValue = 0;
    std::vector<EntityData> children;

    ENGINE_FIELDS(EntityData, definitionGuid, instanceGuid, parentEntityInstanceGuid, locationInstanceGuid, position,
                  isFlipped, coinsValue, ticketsValue, children)

    // One coordinate to 4 decimal places, ties to the even neighbour. Widened to double first so
    // that the scaled value of a float like 0.03125 lands exactly on its tie.
    static float RoundCoordinate(float value) {
        const double scaled = static_cast<double>(value) * 10000.0;
        // nearbyint follows the default rounding mode, round-half-to-even.
        return static_cast<float>(std::nearbyint(scaled) / 10000.0);
    }
    static Engine::Vec2 GetRoundedPosition(float x, float y) { return {RoundCoordinate(x), RoundCoordinate(y)}; }

    // The record of a placed item and, below it, of every item standing in its placement areas
    // (or, with no area of another item under them, anywhere below its object).
    static EntityData FromInstance(const Entity& entity);

    // Records in the tree, this one included.
    static int RecursiveCount(const EntityData& entityData) {
        long long count = 1;
        for (const EntityData& child : entityData.children) count += RecursiveCount(child);
        return count > 0x7fffffff ? 0x7fffffff : static_cast<int>(count);
    }
};

}  // namespace Game
