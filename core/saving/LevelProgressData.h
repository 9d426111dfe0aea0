#pragma once
// The player's progress in one story level. Field names are the save file's member names
// (specialInteractionsCompletedGuis is spelled so in every existing file).
#include <string>
#include <vector>

#include "core/saving/LevelProgressHiddenObjectsFoundData.h"
#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

struct LevelProgressData {
    std::string levelGuid;
    std::vector<LevelProgressHiddenObjectsFoundData> hiddenObjectsFoundData;
    std::vector<std::string> completedSnapsGuids;
    std::vector<std::string> foundFairiesInstanceGuids;
    std::vector<std::string> specialInteractionsCompletedGuis;  // opened treasure chests
    int totalChestCountInLevel = 0;
    bool foundAllTreasures = false;
    bool foundAllHiddenObjects = false;
    bool completedAllSnaps = false;
    bool foundAllFairies = false;

    ENGINE_FIELDS(LevelProgressData, levelGuid, hiddenObjectsFoundData, completedSnapsGuids,
                  foundFairiesInstanceGuids, specialInteractionsCompletedGuis, totalChestCountInLevel,
                  foundAllTreasures, foundAllHiddenObjects, completedAllSnaps, foundAllFairies)

    // Empties the four lists and clears the four all-found flags; the guid and the chest count stay.
    void Clear();

    // Merges another record of the same level (nothing for another level): snaps, fairies and
    // chests are appended when new; hidden-object ids are appended to every entry of the same
    // definition without a duplicate test (a definition not yet listed gets a new entry with
    // the other's allFound). The chest count and the all-found flags stay as they were.
    void Add(const LevelProgressData& other);
};

}  // namespace Project::SavingSystem
