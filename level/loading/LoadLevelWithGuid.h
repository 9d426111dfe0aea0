#pragma once
// Opens a stored level by its guid: reads its metadata and its level file from the own-levels
// store, or from the downloaded-levels store, and has the scene's loader build it.
#include <functional>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "level/records/LevelData.h"
#include "level/records/LevelMetaData.h"

namespace Game::LevelEditor {

using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelMetaData;

// The two reads a level store offers for one stored level; nothing when the file is missing
// or cannot be read.
struct StoredLevelReader {
    std::function<std::optional<LevelMetaData>(const std::string& guid)> loadMetaFile;
    std::function<std::optional<LevelData>(const std::string& guid)> loadSaveFile;
};

class LoadLevelWithGuid : public Engine::Component {
public:
    std::string guid;

    // Installed by whoever owns the stores (the own levels and the downloaded levels).
    static void SetStores(StoredLevelReader ownLevels, StoredLevelReader downloadedLevels);

    // Builds the stored level; false (logged) when its metadata or level file is missing.
    bool TryToLoad(const std::string& levelGuid, bool isDownloadedLevel);
    bool TryToLoad() { return TryToLoad(guid, false); }

private:
    static StoredLevelReader& Store(bool downloaded);
};

}  // namespace Game::LevelEditor
