#pragma once
// Which game services the game talks to. On a desktop there are none of the platform's, so the
// local profile stands in; tests put a scripted back end in its place.
#include <memory>

#include "core/platform/IGameServices.h"

namespace Game {

class GameServices {
public:
    // The services in use; the local profile unless others were set.
    static std::shared_ptr<IGameServices> Current();
    // Null puts the local profile back (a fresh one, read from the data folder on sign-in).
    static void Set(std::shared_ptr<IGameServices> services);

private:
    static std::shared_ptr<IGameServices>& Slot();
};

}  // namespace Game
