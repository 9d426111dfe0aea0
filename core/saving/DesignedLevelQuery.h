#pragma once
// Whether the level being played is one of the game's own story levels (not an own, downloaded
// or online level, not a new one). The level loader, a layer above, installs the query;
// without one no level is a story level, so nothing that only story levels pay ever pays and
// no level's progress is kept.
#include "engine/base/InstalledQuery.h"

namespace Game {

class DesignedLevelQuery : public Engine::InstalledQuery<DesignedLevelQuery, bool> {
public:
    static bool IsDesignedLevel() { return Ask(); }
};

}  // namespace Game
