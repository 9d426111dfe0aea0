#pragma once
// A list of story levels in play order: "Main" for the main story, "Extras" for the extras
// ("data/LevelsDatabase/<name>.json": { "levels": ["Forest_01", "Forest_02", ...] }, each a
// DesignedLevelMetaData asset name).
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "engine/data/Assets.h"
#include "level/database/DesignedLevelMetaData.h"

namespace Game::LevelEditor {

struct LevelsDatabase {
    static constexpr const char* kAssetKind = "LevelsDatabase";

    std::vector<Engine::AssetRef<DesignedLevelMetaData>> levels;

    ENGINE_FIELDS(LevelsDatabase, levels)

    const std::vector<Engine::AssetRef<DesignedLevelMetaData>>& Levels() const { return levels; }

    // The first level whose metadata guid is exactly id; null when none is.
    DesignedLevelMetaData* GetLevelFromId(const std::string& id) const;
    // Shared with every other holder of the asset.
    std::shared_ptr<DesignedLevelMetaData> GetSharedLevelFromId(const std::string& id) const;

    // Makes the level database kinds known to the content check.
    static void RegisterAssetKinds();
};

}  // namespace Game::LevelEditor
