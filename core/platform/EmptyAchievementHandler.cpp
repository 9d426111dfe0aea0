#include "core/platform/EmptyAchievementHandler.h"

#include "engine/Log.h"

namespace Game {

EmptyAchievementHandler::EmptyAchievementHandler() { Engine::Log::Warning("Using EmptyAchievementHandler"); }

}  // namespace Game
