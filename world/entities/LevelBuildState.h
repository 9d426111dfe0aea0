#pragma once
// Whether a level is being built from its records right now. The level loader, a layer above,
// installs the query; without one no level is ever being built.
#include <functional>

namespace Game {

class LevelBuildState {
public:
    using Query = std::function<bool()>;

    static bool IsLoading() { return query() ? query()() : false; }
    // An empty query goes back to "never loading".
    static void SetQuery(Query q) { query() = std::move(q); }

private:
    static Query& query() {
        static Query q;
        return q;
    }
};

}  // namespace Game
