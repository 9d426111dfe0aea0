/*
 * Logs a warning when created, so the log shows which handler is in use.
 */
#include "core/platform/EmptyAchievementHandler.h"

#include "engine/base/Log.h"

namespace Game {

EmptyAchievementHandler::EmptyAchievementHandler() { Engine::Log::Warning("Using EmptyAchievementHandler"); }

}  // namespace Game
