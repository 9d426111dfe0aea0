/*
 * Holds the shared game services and creates the local ones on the first request that finds the
 * slot empty.
 */
#include "core/platform/GameServices.h"

#include <utility>

#include "core/platform/LocalGameServices.h"

namespace Game {

// A static inside the function exists before its first use, even during start-up.
std::shared_ptr<IGameServices>& GameServices::Slot() {
    static std::shared_ptr<IGameServices> services;
    return services;
}

std::shared_ptr<IGameServices> GameServices::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<LocalGameServices>();
    return slot;
}

void GameServices::Set(std::shared_ptr<IGameServices> services) { Slot() = std::move(services); }

}  // namespace Game
