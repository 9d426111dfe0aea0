/*
 * Empties a level's progress record and merges records of the same level. The plain id lists take
 * in only ids they lack, while hidden-object ids are grouped by definition and simply appended.
 */
#include "core/saving/LevelProgressData.h"

#include <algorithm>

namespace Project::SavingSystem {

namespace {
void AppendMissing(std::vector<std::string>& into, const std::vector<std::string>& from) {
    for (const std::string& id : from)
        if (std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
}
}  // namespace

void LevelProgressData::Clear() {
    hiddenObjectsFoundData = {};
    completedSnapsGuids = {};
    foundFairiesInstanceGuids = {};
    specialInteractionsCompletedGuis = {};
    foundAllTreasures = false;
    foundAllHiddenObjects = false;
    completedAllSnaps = false;
    foundAllFairies = false;
}

void LevelProgressData::Add(const LevelProgressData& source) {
    if (source.levelGuid != levelGuid) return;
    // Merging a record into itself reads what it writes: work from a copy then.
    const LevelProgressData copy = &source == this ? source : LevelProgressData{};
    // Inserting a vector's own range into itself, or growing it while looping over it, would
    // invalidate the iterators in use. Hidden-object ids still double in a self-merge: a
    // definition listed once with a, b ends with a, b, a, b.
    const LevelProgressData& other = &source == this ? copy : source;

    AppendMissing(completedSnapsGuids, other.completedSnapsGuids);
    AppendMissing(foundFairiesInstanceGuids, other.foundFairiesInstanceGuids);
    AppendMissing(specialInteractionsCompletedGuis, other.specialInteractionsCompletedGuis);

    for (const LevelProgressHiddenObjectsFoundData& found : other.hiddenObjectsFoundData) {
        bool matched = false;
        for (LevelProgressHiddenObjectsFoundData& mine : hiddenObjectsFoundData) {
            if (mine.entityDefinitionGuid != found.entityDefinitionGuid) continue;
            mine.entitiesFoundInstanceGuid.insert(mine.entitiesFoundInstanceGuid.end(),
                                                  found.entitiesFoundInstanceGuid.begin(),
                                                  found.entitiesFoundInstanceGuid.end());
            matched = true;
        }
        // An entry added here is visible to the next turns of the outer loop, so a second source
        // entry of the same new definition joins it and its own allFound is not used.
        if (!matched) {
            hiddenObjectsFoundData.push_back(
                {found.entityDefinitionGuid, found.entitiesFoundInstanceGuid, found.allFound});
        }
    }
}

}  // namespace Project::SavingSystem
