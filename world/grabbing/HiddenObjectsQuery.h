#pragma once
// The level's hidden item definitions, as the grabber's editor check sees them. The level's
// hidden-objects registry, a layer above, installs the query; without one a level hides
// nothing, so no placement can cover a hidden object.
#include <vector>

#include "engine/base/InstalledQuery.h"

namespace Game {

struct EntityDefinition;

class HiddenObjectsQuery
    : public Engine::InstalledQuery<HiddenObjectsQuery, std::vector<const EntityDefinition*>> {
public:
    // In the registry's order.
    static std::vector<const EntityDefinition*> HiddenEntityDefinitions() { return Ask(); }
};

}  // namespace Game
