/*
 * Swaps the level chosen for the next scene: a setter first empties the old choice, then moves in
 * its argument, which, being taken by value, outlives Clear() even when it came from this very
 * object.
 */
#include "level/loading/LevelConfiguration.h"

namespace Game::LevelEditor {

void LevelConfiguration::SetDesignLevel(std::shared_ptr<DesignedLevelMetaData> newData) {
    Clear();
    designedLevelMetaData = std::move(newData);
}

void LevelConfiguration::SetLevelMetaData(LevelMetaData newData, bool downloadedLevel) {
    Clear();
    levelMetaData = std::move(newData);
    isDownloadedLevel = downloadedLevel;
}

void LevelConfiguration::SetOnlineLevel(std::shared_ptr<const LevelData> levelData) {
    Clear();
    onlineLevelData = std::move(levelData);
}

void LevelConfiguration::Clear() {
    designedLevelMetaData.reset();
    levelMetaData.reset();
    onlineLevelData.reset();
    defaultZone = {};
}

}  // namespace Game::LevelEditor
