#pragma once
// The level's hidden item definitions, as the grabber's editor check sees them. The level's
// hidden-objects registry, a layer above, installs the query; without one a level hides
// nothing, so no placement can cover a hidden object.
#include <functional>
#include <vector>

namespace Game {

struct EntityDefinition;

class HiddenObjectsQuery {
public:
    using Query = std::function<std::vector<const EntityDefinition*>()>;

    // In the registry's order.
    static std::vector<const EntityDefinition*> HiddenEntityDefinitions() {
        return query() ? query()() : std::vector<const EntityDefinition*>{};
    }
    // An empty query goes back to "nothing hidden".
    static void SetQuery(Query q) { query() = std::move(q); }

private:
    static Query& query() {
        static Query q;
        return q;
    }
};

}  // namespace Game
