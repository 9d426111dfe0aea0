/*
 * Copies story level records and parses their two texts on demand. The const getters keep each
 * parsed record in a mutable cache, so later calls return the same shared object until
 * ForgetParsed or an assignment empties it. Guid goes through the metadata getter, so asking for a
 * level's identity can trigger the first read and parse.
 */
#include "level/database/DesignedLevelMetaData.h"

#include "engine/base/Log.h"
#include "level/stores/BaseLevelSaveManagement.h"

namespace Game::LevelEditor {


// The two caches are absent from this list and so start null. A content field added to the class
// must be added both here and in operator=, or copies lose it.
DesignedLevelMetaData::DesignedLevelMetaData(const DesignedLevelMetaData& other)
    : number(other.number),
      levelDataAsset(other.levelDataAsset),
      metaDataAsset(other.metaDataAsset),
      requireAmountOfObjectivesToUnlock(other.requireAmountOfObjectivesToUnlock),
      levelNameKey(other.levelNameKey),
      levelType(other.levelType) {}

DesignedLevelMetaData& DesignedLevelMetaData::operator=(const DesignedLevelMetaData& other) {
    if (this != &other) {
        number = other.number;
        levelDataAsset = other.levelDataAsset;
        metaDataAsset = other.metaDataAsset;
        requireAmountOfObjectivesToUnlock = other.requireAmountOfObjectivesToUnlock;
        levelNameKey = other.levelNameKey;
        levelType = other.levelType;
        // The cached records came from the old asset paths; if kept, the getters would go on
        // returning the previous level.
        ForgetParsed();
    }
    return *this;
}

std::shared_ptr<const LevelData> DesignedLevelMetaData::GetLevelData() const {
    if (levelData) return levelData;
    const auto text = levelDataAsset.Text();
    if (!text) {
        Engine::Log::Error("Story level " + std::to_string(number) + " has no level text '" + levelDataAsset.Path() + "'");
        return nullptr;
    }
    // A refused text leaves the cache null, so the failure is not remembered: the next call reads,
    // parses and logs again.
    levelData = BaseLevelSaveManagement::SerializeLevelDataFromText(*text);
    if (!levelData) Engine::Log::Error("Story level " + std::to_string(number) + ": '" + levelDataAsset.Path() + "' is no level");
    return levelData;
}

std::shared_ptr<const LevelMetaData> DesignedLevelMetaData::GetLevelMetaData() const {
    if (levelMetaData) return levelMetaData;
    const auto text = metaDataAsset.Text();
    if (!text) {
        Engine::Log::Error("Story level " + std::to_string(number) + " has no metadata text '" + metaDataAsset.Path() +
                           "'");
        return nullptr;
    }
    levelMetaData = BaseLevelSaveManagement::SerializeLevelMetaDataFromText(*text);
    if (!levelMetaData)
        Engine::Log::Error("Story level " + std::to_string(number) + ": '" + metaDataAsset.Path() + "' is no level metadata");
    return levelMetaData;
}

std::string DesignedLevelMetaData::Guid() const {
    const auto meta = GetLevelMetaData();
    return meta ? meta->guid : std::string();
}

// Callers that already hold a record keep it alive and unchanged; only later getter calls parse
// anew.
void DesignedLevelMetaData::ForgetParsed() const {
    levelData.reset();
    levelMetaData.reset();
}

}  // namespace Game::LevelEditor
