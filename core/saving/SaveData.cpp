/*
 * Answers questions about the player's progress with linear scans over the record's lists,
 * comparing level guids or definition ids. Level lookups return shared pointers and never null, so
 * callers can use the result unchecked.
 */
#include "core/saving/SaveData.h"

#include <algorithm>

namespace Project::SavingSystem {

namespace {
std::shared_ptr<LevelProgressData> Find(const std::vector<std::shared_ptr<LevelProgressData>>& list,
                                        const std::string& levelGuid) {
    // Empty pointers in the list are skipped, and with duplicate guids the first record wins.
    for (const auto& record : list)
        if (record && record->levelGuid == levelGuid) return record;
    return nullptr;
}

std::shared_ptr<LevelProgressData> NewRecord(const std::string& levelGuid) {
    auto record = std::make_shared<LevelProgressData>();
    record->levelGuid = levelGuid;
    return record;
}
}  // namespace

std::shared_ptr<LevelProgressData> SaveData::GetLevelProgress(const std::string& levelGuid) const {
    if (auto found = Find(levels, levelGuid)) return found;
    // Each call for a level without progress builds a separate object, so changes made to it are
    // lost unless it is put into levels, as SaveProgressManager::SaveLevelProgress does.
    return NewRecord(levelGuid);
}

std::shared_ptr<LevelProgressData> SaveData::GetLevelArchivedProgress(const std::string& levelGuid) {
    if (auto found = Find(archivedLevels, levelGuid)) return found;
    // Growing the vector moves only the pointers, so records handed out earlier stay valid.
    archivedLevels.push_back(NewRecord(levelGuid));
    return archivedLevels.back();
}

bool SaveData::IsEntityUnlocked(const Quellis::Definitions::BaseDefinition& entityDefinition) const {
    const std::string& id = entityDefinition.Id();
    return std::find(unlockedEntitiesDefinitionsGuids.begin(), unlockedEntitiesDefinitionsGuids.end(), id) !=
           unlockedEntitiesDefinitionsGuids.end();
}

bool SaveData::IsLevelAlreadyRated(const std::string& levelGuid) const {
    return std::any_of(ratedLevels.begin(), ratedLevels.end(),
                       [&](const RatedLevel& r) { return r.levelGuid == levelGuid; });
}

bool SaveData::IsLevelAlreadyReported(const std::string& levelGuid) const {
    return std::any_of(reportedLevels.begin(), reportedLevels.end(),
                       [&](const ReportedLevel& r) { return r.levelGuid == levelGuid; });
}

}  // namespace Project::SavingSystem
