#pragma once
// "The level is laid out and can be played": raised by whoever builds the level (the level
// loader, a layer above, once it has placed every item) and heard by the level world's
// components that wait for it.
#include "engine/base/Event.h"

namespace Game {

class LevelReadySignal {
public:
    static Engine::Event<>& onLevelReady() {
        static Engine::Event<> event;
        return event;
    }
    static void Raise() { onLevelReady().Invoke(); }
};

}  // namespace Game
