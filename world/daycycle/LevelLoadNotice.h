#pragma once
// The level loader's "level built" event as the level world reads it. The loader, a layer
// above, installs a source that hands out its event while it lives; without one there is no
// loader and nothing to listen to.
#include <functional>

#include "engine/base/Event.h"

namespace Game {

class LevelLoadNotice {
public:
    using Source = std::function<Engine::Event<>*()>;

    // The loader's onLevelLoadFinished, or null when no loader exists.
    static Engine::Event<>* OnLevelLoadFinished() { return source() ? source()() : nullptr; }
    // An empty source goes back to "no loader".
    static void SetSource(Source s) { source() = std::move(s); }

private:
    static Source& source() {
        static Source s;
        return s;
    }
};

}  // namespace Game
