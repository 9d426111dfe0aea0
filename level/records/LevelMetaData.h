#pragma once
// What a level list shows of a stored level without reading its content: identity, name,
// counts, content hash and the online flags. Stored as "<guid>.lmeta"; the member order is
// the file format.
#include <cstdint>
#include <string>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

struct LevelMetaData {
    std::string guid;       // base name of the level's files; a catalogue item id once online
    std::string levelName;
    std::string version;    // the application version that last saved the level
    std::string author;     // empty for own levels
    std::int32_t snapsCount = 0;
    std::int32_t hiddenObjectsCount = 0;
    std::int32_t hiddenFairiesCount = 0;
    std::string hash;       // content hash of the level, "" when none was computed
    bool isOnline = false;  // stored by a download
    std::int32_t lastUpdatedOnlineRating = 0;

    ENGINE_FIELDS(LevelMetaData, guid, levelName, version, author, snapsCount, hiddenObjectsCount,
                  hiddenFairiesCount, hash, isOnline, lastUpdatedOnlineRating)
};

}  // namespace Project::SavingSystem
