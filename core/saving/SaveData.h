#pragma once
// All of the player's progress, kept in one file ("saves/savedata.save") as indented JSON.
// Members are named after the fields, in this order; the file format depends on both.
//
// Per-level progress records are shared objects: whoever takes one from GetLevelProgress or
// GetLevelArchivedProgress changes the very record the save data holds (or, for a level
// without progress yet, a new record that joins the save data when it is put there).
#include <memory>
#include <string>
#include <vector>

#include "core/saving/LevelProgressData.h"
#include "core/saving/PlayerStatsData.h"
#include "core/saving/PlayerTutorialCompletionData.h"
#include "core/saving/RatedLevel.h"
#include "core/saving/ReportedLevel.h"
#include "core/saving/SharedRecordJson.h"
#include "engine/base/Reflect.h"
#include "foundation/definitions/BaseDefinition.h"

namespace Project::SavingSystem {

struct SaveData {
    std::string version;  // the application's version, stamped by every save
    std::vector<std::shared_ptr<LevelProgressData>> levels;
    std::vector<std::shared_ptr<LevelProgressData>> archivedLevels;  // kept from level resets
    int coins = 0;
    int tickets = 0;
    std::string lastPlayedLevelGuid;
    std::vector<std::string> unlockedEntitiesDefinitionsGuids;
    std::vector<RatedLevel> ratedLevels;
    std::vector<ReportedLevel> reportedLevels;
    PlayerStatsData playerStats;
    PlayerTutorialCompletionData tutorials;
    std::vector<std::string> tipsSeen;
    std::vector<std::string> levelEditorRewardsEarned;
    bool isBaseStoryModeCompleted = false;
    bool isStoryModeCompletedVideoSeen = false;

    ENGINE_FIELDS(SaveData, version, levels, archivedLevels, coins, tickets, lastPlayedLevelGuid,
                  unlockedEntitiesDefinitionsGuids, ratedLevels, reportedLevels, playerStats, tutorials, tipsSeen,
                  levelEditorRewardsEarned, isBaseStoryModeCompleted, isStoryModeCompletedVideoSeen)

    // The level's record in levels; a new record with that guid, not added, when there is none.
    std::shared_ptr<LevelProgressData> GetLevelProgress(const std::string& levelGuid) const;
    // The level's record in archivedLevels; a new one is appended there when there is none.
    std::shared_ptr<LevelProgressData> GetLevelArchivedProgress(const std::string& levelGuid);

    bool IsEntityUnlocked(const Quellis::Definitions::BaseDefinition& entityDefinition) const;
    bool IsLevelAlreadyRated(const std::string& levelGuid) const;
    bool IsLevelAlreadyReported(const std::string& levelGuid) const;
};

}  // namespace Project::SavingSystem
