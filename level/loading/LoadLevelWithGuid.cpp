#include "level/loading/LoadLevelWithGuid.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "level/loading/LevelLoader.h"

namespace Game::LevelEditor {

StoredLevelReader& LoadLevelWithGuid::Store(bool downloaded) {
    static StoredLevelReader own;
    static StoredLevelReader downloadedLevels;
    return downloaded ? downloadedLevels : own;
}

void LoadLevelWithGuid::SetStores(StoredLevelReader ownLevels, StoredLevelReader downloadedLevels) {
    Store(false) = std::move(ownLevels);
    Store(true) = std::move(downloadedLevels);
}

bool LoadLevelWithGuid::TryToLoad(const std::string& levelGuid, bool isDownloadedLevel) {
    const StoredLevelReader& store = Store(isDownloadedLevel);
    std::optional<LevelMetaData> meta = store.loadMetaFile ? store.loadMetaFile(levelGuid) : std::nullopt;
    std::optional<LevelData> data = meta && store.loadSaveFile ? store.loadSaveFile(levelGuid) : std::nullopt;
    LevelLoader* loader = Engine::FindObjectOfType<LevelLoader>();
    if (!meta || !data || !loader) {
        Engine::Log::Error("There is no level with guid: " + levelGuid, GetName());
        return false;
    }
    loader->Load(std::make_shared<const LevelData>(std::move(*data)), std::make_shared<const LevelMetaData>(std::move(*meta)));
    return true;
}

}  // namespace Game::LevelEditor
