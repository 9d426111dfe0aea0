#pragma once
// Opens a stored level by its guid: reads its metadata and its level file from the own-levels
// store, or from the downloaded-levels store, and has the scene's loader build it.
#include <string>

#include "engine/object/Component.h"

namespace Game::LevelEditor {

class LoadLevelWithGuid : public Engine::Component {
public:
    std::string guid;

    // Builds the stored level; false (logged) when its metadata or level file is missing.
    bool TryToLoad(const std::string& levelGuid, bool isDownloadedLevel);
    bool TryToLoad() { return TryToLoad(guid, false); }
};

}  // namespace Game::LevelEditor
