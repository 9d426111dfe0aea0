#pragma once
// Boxes of rendered objects.
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Math.h"

namespace Quellis::Utils {

class BoundsExtension {
public:
    // The smallest box holding the world bounds of every sprite renderer on the object and
    // below, on active objects only; a zero box at the origin when there is none.
    static Engine::Bounds CalculateRendererBoundsOfAllChildren(const Engine::GameObject& object);

    // Both the lowest and the highest corner of target lie inside bounds (edges included).
    static bool ContainsOtherBounds(const Engine::Bounds& bounds, const Engine::Bounds& target);

    // The corners of the box's x-z projection: (max x, min z), (max x, max z), (min x, max z),
    // (min x, min z).
    static std::vector<Engine::Vec2> ToPointsList(const Engine::Bounds& bounds);
};

}  // namespace Quellis::Utils
