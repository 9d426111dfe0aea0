/*
 * Finds story levels by scanning the list in order and comparing metadata guids, which can parse
 * the metadata of every entry ahead of the match.
 */
#include "level/database/LevelsDatabase.h"

namespace Game::LevelEditor {

namespace {
// A level whose metadata cannot be read has no identity and matches nothing.
bool HasGuid(const DesignedLevelMetaData& level, const std::string& id) {
    // Comparing Guid() instead would let an empty id match a level whose metadata cannot be read.
    const auto meta = level.GetLevelMetaData();
    return meta && meta->guid == id;
}
}  // namespace

DesignedLevelMetaData* LevelsDatabase::GetLevelFromId(const std::string& id) const {
    for (const auto& level : levels)
        if (DesignedLevelMetaData* designed = level.Get(); designed && HasGuid(*designed, id)) return designed;
    return nullptr;
}

// Same scan as GetLevelFromId, but the match is loaded by its asset name to give the caller shared
// ownership.
std::shared_ptr<DesignedLevelMetaData> LevelsDatabase::GetSharedLevelFromId(const std::string& id) const {
    for (const auto& level : levels)
        if (const DesignedLevelMetaData* designed = level.Get(); designed && HasGuid(*designed, id))
            return Engine::Assets::Load<DesignedLevelMetaData>(level.Name());
    return nullptr;
}

void LevelsDatabase::RegisterAssetKinds() {
    Engine::Assets::RegisterKind<DesignedLevelMetaData>();
    Engine::Assets::RegisterKind<LevelsDatabase>();
}

}  // namespace Game::LevelEditor
