#pragma once
// Whether the level being played is one of the game's own story levels (not an own, downloaded
// or online level, not a new one). The level loader, a layer above, installs the query;
// without one no level is a story level, so nothing that only story levels pay ever pays and
// no level's progress is kept.
#include <functional>

namespace Game {

class DesignedLevelQuery {
public:
    using Query = std::function<bool()>;

    static bool IsDesignedLevel() { return query() ? query()() : false; }
    // An empty query goes back to "never a story level".
    static void SetQuery(Query q) { query() = std::move(q); }

private:
    static Query& query() {
        static Query q;
        return q;
    }
};

}  // namespace Game
