#pragma once
// Whether a level is being built from its records right now. The level loader, a layer above,
// installs the query; without one no level is ever being built.
#include "engine/base/InstalledQuery.h"

namespace Game {

class LevelBuildState : public Engine::InstalledQuery<LevelBuildState, bool> {
public:
    static bool IsLoading() { return Ask(); }
};

}  // namespace Game
