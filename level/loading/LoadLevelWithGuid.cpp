/*
 * Fetches a stored level's two records from the store the flag picks and hands them to the scene's
 * loader, which starts the build. Both stores are used through their common base, so the path
 * after the choice is the same.
 */
#include "level/loading/LoadLevelWithGuid.h"

#include <memory>

#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "level/loading/LevelLoader.h"
#include "level/stores/LevelSaveManagement.h"
#include "level/stores/PlayFabLevelSaveManagement.h"

namespace Game::LevelEditor {

bool LoadLevelWithGuid::TryToLoad(const std::string& levelGuid, bool isDownloadedLevel) {
    BaseLevelSaveManagement* store = nullptr;
    if (isDownloadedLevel)
        store = Global::Get<PlayFab::PlayFabLevelSaveManagement>();
    else
        store = Global::Get<LevelSaveManagement>();
    // The store refuses a guid that is not a level id before it reaches a file name.
    std::shared_ptr<const LevelMetaData> meta = store ? store->LoadMetaFile(levelGuid) : nullptr;
    // The level file is read only once the metadata was found.
    std::shared_ptr<const LevelData> data = meta ? store->LoadSaveFile(levelGuid) : nullptr;
    LevelLoader* loader = Engine::FindObjectOfType<LevelLoader>();
    if (!meta || !data || !loader) {
        Engine::Log::Error("There is no level with guid: " + levelGuid, GetName());
        return false;
    }
    // Reached only with both records and a loader, so a failed lookup leaves the current level as
    // it was.
    loader->Load(std::move(data), std::move(meta));
    return true;
}

}  // namespace Game::LevelEditor
