/*
 * A chest counts as listed when its instance id exactly matches an entry of the record; a null
 * record lists nothing.
 */
#include "world/taps/ILevelProgressTracker.h"

#include <algorithm>

namespace Game {

bool ILevelProgressTracker::Lists(const Project::SavingSystem::LevelProgressData* progress,
                                  const std::string& instanceId) {
    if (!progress) return false;
    const auto& opened = progress->specialInteractionsCompletedGuis;
    return std::find(opened.begin(), opened.end(), instanceId) != opened.end();
}

}  // namespace Game
