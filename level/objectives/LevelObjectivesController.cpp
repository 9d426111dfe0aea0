/*
 * Compares the player's progress records with the counts in each level's metadata and derives
 * objective totals, unlocking and achievements from the result. The three Is...ObjectiveMet tests
 * are the shared base: the overall count combines them with the archive flags, the single-level
 * count adds them up, and AllLevels runs one of them over the whole database. Nothing is cached,
 * so each call reads the save data afresh and its cost grows with the number of records or levels.
 */
#include "level/objectives/LevelObjectivesController.h"

#include "core/platform/Achievements.h"
#include "core/saving/SaveProgressManager.h"
#include "core/startup/Global.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace Game::LevelObjectives {

namespace {

using LevelEditor::DesignedLevelMetaData;
using Project::SavingSystem::LevelProgressData;

// Must match the number of tests that CalculateAmountOfCompletedObjectives makes for each record,
// or the total and the met count drift apart.
constexpr int kObjectivesPerLevel = 3;

struct LevelCounts {
    int snaps = 0;
    int hidden = 0;
    int fairies = 0;
};

// Unreadable metadata gives zeros, and since the tests compare with >=, any record then meets all
// three objectives.
LevelCounts CountsOf(const DesignedLevelMetaData& level) {
    const auto meta = level.GetLevelMetaData();
    if (!meta) return {};
    return {meta->snapsCount, meta->hiddenObjectsCount, meta->hiddenFairiesCount};
}

// Counts entries whose objects are all found, not single objects: an entry with 4 of 5 found adds
// nothing.
int HiddenDefinitionsAllFound(const LevelProgressData& record) {
    int count = 0;
    for (const auto& entry : record.hiddenObjectsFoundData)
        if (entry.allFound) ++count;
    return count;
}

}  // namespace

LevelObjectivesController* LevelObjectivesController::Find() {
    // The one below the global object; tools and tests may run without the global object, and
    // then any controller in the scene serves.
    if (Global* global = Global::Instance())
        if (auto* below = global->gameObject().GetComponentInChildren<LevelObjectivesController>(true)) return below;
    return Engine::FindObjectOfType<LevelObjectivesController>(true);
}

Project::SavingSystem::SaveData* LevelObjectivesController::Save() {
    auto* manager = Project::SavingSystem::SaveProgressManager::Instance();
    return manager ? &manager->SaveData() : nullptr;
}

bool LevelObjectivesController::IsSnapsObjectiveMet(const DesignedLevelMetaData& level,
                                                    const LevelProgressData& record) {
    // The size is cast to int so that the comparison stays signed. More guids than the level asks
    // for still pass: 6 completed against a count of 5 meets the objective.
    return static_cast<int>(record.completedSnapsGuids.size()) >= CountsOf(level).snaps;
}

bool LevelObjectivesController::IsHiddenObjectsObjectiveMet(const DesignedLevelMetaData& level,
                                                            const LevelProgressData& record) {
    return HiddenDefinitionsAllFound(record) >= CountsOf(level).hidden;
}

bool LevelObjectivesController::IsFairiesObjectiveMet(const DesignedLevelMetaData& level,
                                                      const LevelProgressData& record) {
    return static_cast<int>(record.foundFairiesInstanceGuids.size()) >= CountsOf(level).fairies;
}

// Counts every entry of the database, readable or not: 10 levels give 30.
int LevelObjectivesController::CalculateTotalAmountOfObjectives() const {
    return levelsDatabase ? static_cast<int>(levelsDatabase->Levels().size()) * kObjectivesPerLevel : 0;
}

// Each objective counts once, whether the record, the archive or both meet it. For a level with 5
// snaps, 2 hidden entries and 1 fairy, a record with 5 snaps, 1 entry fully found and no fairy,
// plus an archive with only the fairies flag, adds 2.
int LevelObjectivesController::CalculateAmountOfCompletedObjectives() const {
    auto* save = Save();
    if (!save || !levelsDatabase) return 0;
    int met = 0;
    // The archive lookup may append to archivedLevels, never to levels: iterating a copy of
    // the record pointers keeps that safe whatever the records share.
    const auto current = save->levels;
    for (const auto& record : current) {
        if (!record) continue;
        const DesignedLevelMetaData* level = levelsDatabase->GetLevelFromId(record->levelGuid);
        // A record whose level is not in the database adds nothing, which keeps the count within
        // the levels that the total covers.
        if (!level) continue;
        const auto archived = save->GetLevelArchivedProgress(record->levelGuid);
        if (archived->completedAllSnaps || IsSnapsObjectiveMet(*level, *record)) ++met;
        if (archived->foundAllHiddenObjects || IsHiddenObjectsObjectiveMet(*level, *record)) ++met;
        if (archived->foundAllFairies || IsFairiesObjectiveMet(*level, *record)) ++met;
    }
    return met;
}

int LevelObjectivesController::CalculateAmountOfCompletedObjectivesOnLevelWithCurrentProgress(
    const DesignedLevelMetaData& level) const {
    auto* save = Save();
    // Without save data an empty record stands in, which meets only the objectives whose count is
    // zero.
    const auto record = save ? save->GetLevelProgress(level.Guid()) : std::make_shared<LevelProgressData>();
    return int(IsFairiesObjectiveMet(level, *record)) + int(IsHiddenObjectsObjectiveMet(level, *record)) +
           int(IsSnapsObjectiveMet(level, *record));
}

// The switch is tested first, so the save data is not walked when everything is unlocked.
bool LevelObjectivesController::IsLevelUnlocked(const DesignedLevelMetaData& level) const {
    if (forceUnlockAll) return true;
    return IsLevelUnlocked(level, CalculateAmountOfCompletedObjectives());
}

// Reaching the requirement exactly is enough: a level asking for 6 opens at 6. Callers testing
// many levels can count once and pass the result to each call.
bool LevelObjectivesController::IsLevelUnlocked(const DesignedLevelMetaData& level, int objectiveCount) {
    return objectiveCount >= level.RequireAmountOfObjectivesToUnlock();
}

// Test is called with a level and its current record and returns whether that level passes; the
// walk ends at the first level that fails. The body can live here because its only callers are in
// this source file.
template <class Test>
bool LevelObjectivesController::AllLevels(Test test) const {
    if (!levelsDatabase) return true;
    auto* save = Save();
    for (const auto& ref : levelsDatabase->Levels()) {
        const DesignedLevelMetaData* level = ref.Get();
        if (!level) return false;  // a level that cannot be read is not completed
        const auto record = save ? save->GetLevelProgress(level->Guid()) : std::make_shared<LevelProgressData>();
        if (!test(*level, *record)) return false;
    }
    return true;
}

bool LevelObjectivesController::AreAllHiddenObjectsObjectivesCompleted() const {
    return AllLevels(IsHiddenObjectsObjectiveMet);
}

bool LevelObjectivesController::AreAllSnapsObjectivesCompleted() const { return AllLevels(IsSnapsObjectiveMet); }

bool LevelObjectivesController::AreAllFairiesObjectivesCompleted() const {
    return AllLevels(IsFairiesObjectiveMet);
}

// Treasures have no count in LevelCounts, so the record's own flag decides and the level is
// ignored.
bool LevelObjectivesController::AreAllTreasuresFound() const {
    return AllLevels([](const DesignedLevelMetaData&, const LevelProgressData& record) {
        return record.foundAllTreasures;
    });
}

// This check and the three after it walk the database again on each call and report the
// achievement whenever the test holds, keeping no note of having reported it before.
void LevelObjectivesController::CheckHiddenObjectsObjectivesAchievement() const {
    if (AreAllHiddenObjectsObjectivesCompleted()) Achievements::Unlock(Achievement::COMPLETE_HIDDENOBJECTS_ALL);
}

void LevelObjectivesController::CheckSnapsObjectivesAchievement() const {
    if (AreAllSnapsObjectivesCompleted()) Achievements::Unlock(Achievement::COMPLETE_SNAPS_ALL);
}

void LevelObjectivesController::CheckFairiesObjectivesAchievement() const {
    if (AreAllFairiesObjectivesCompleted()) Achievements::Unlock(Achievement::COMPLETE_FAIRIES_ALL);
}

void LevelObjectivesController::CheckTreasuresFoundAchievement() const {
    if (AreAllTreasuresFound()) Achievements::Unlock(Achievement::COMPLETE_TREASURES_ALL);
}

LevelObjectivesController* LevelObjectivesController::AddTo(Engine::GameObject& parent) {
    auto* controller = Engine::GameObject::Create("LevelObjectivesController", &parent.transform())
                           ->AddComponent<LevelObjectivesController>();
    // The database is assigned after the component is added; until then the totals are 0.
    controller->levelsDatabase = Engine::Assets::Load<LevelEditor::LevelsDatabase>("Main");
    return controller;
}

}  // namespace Game::LevelObjectives
