#pragma once
// One story level as content: its number, the two texts of its level files, how many
// objectives unlock it, its name key ("Level_Name" category) and its list. The texts are read
// on first use and kept; the level's identity is the guid of its metadata.
//
// Stored as "data/DesignedLevelMetaData/<name>.json":
//     { "number": 1, "levelDataAsset": "levels/Forest_01.level",
//       "metaDataAsset": "levels/Forest_01.lmeta", "requireAmountOfObjectivesToUnlock": 0,
//       "levelNameKey": "FOREST_01", "levelType": 0 }
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Reflect.h"
#include "level/database/DesignedLevelType.h"
#include "level/database/LevelTextAsset.h"
#include "level/records/LevelData.h"
#include "level/records/LevelMetaData.h"

namespace Game::LevelEditor {

using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelMetaData;

class DesignedLevelMetaData {
public:
    static constexpr const char* kAssetKind = "DesignedLevelMetaData";

    std::int32_t number = 0;
    LevelTextAsset levelDataAsset;
    LevelTextAsset metaDataAsset;
    std::int32_t requireAmountOfObjectivesToUnlock = 0;
    std::string levelNameKey;
    DesignedLevelType levelType = DesignedLevelType::Main;

    ENGINE_FIELDS(DesignedLevelMetaData, number, levelDataAsset, metaDataAsset, requireAmountOfObjectivesToUnlock,
                  levelNameKey, levelType)

    DesignedLevelMetaData() = default;
    // A copy shares nothing parsed: it reads its texts again when asked.
    DesignedLevelMetaData(const DesignedLevelMetaData& other);
    DesignedLevelMetaData& operator=(const DesignedLevelMetaData& other);

    std::int32_t Number() const { return number; }
    std::int32_t RequireAmountOfObjectivesToUnlock() const { return requireAmountOfObjectivesToUnlock; }
    const std::string& LevelNameKey() const { return levelNameKey; }
    DesignedLevelType LevelType() const { return levelType; }
    const LevelTextAsset& LevelDataSourceAsset() const { return levelDataAsset; }
    const LevelTextAsset& MetaDataSourceAsset() const { return metaDataAsset; }

    // The parsed texts, read once; null (logged) when a text is missing or refused.
    std::shared_ptr<const LevelData> GetLevelData() const;
    std::shared_ptr<const LevelMetaData> GetLevelMetaData() const;
    // The guid of the metadata; "" when it cannot be read.
    std::string Guid() const;

    // Drops the parsed records so the texts are read again (after the content changed).
    void ForgetParsed() const;

private:
    mutable std::shared_ptr<const LevelData> levelData;
    mutable std::shared_ptr<const LevelMetaData> levelMetaData;
};

}  // namespace Game::LevelEditor
