#pragma once
// Counts the story objectives the player has met and decides which story levels are open.
// Every story level has three objectives: all its snaps completed, all its hidden objects
// found, all its fairies found. A level's objectives count only once the level has a current
// progress record; an objective counts when it is met now or its flag is set in the level's
// archived record (what the player met before resetting the level). A service below the
// global object; it holds nothing but the developer switch.
#include <cstdint>
#include <memory>

#include "core/saving/LevelProgressData.h"
#include "core/saving/SaveData.h"
#include "engine/object/Component.h"
#include "foundation/utils/IService.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/database/LevelsDatabase.h"

namespace Game::LevelObjectives {

class LevelObjectivesController : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    // The story levels counted (the main story and the extras alike).
    std::shared_ptr<LevelEditor::LevelsDatabase> levelsDatabase;
    std::int32_t objectivesPerLevel = 3;  // the counts below always use three

    // The service when the global object holds one, else the first in the scene; null when none.
    static LevelObjectivesController* Find();

    bool HasForceUnlockAllEnabled() const { return forceUnlockAll; }
    // Developer switch: every level counts as unlocked.
    void ForceUnlockAll(bool value) { forceUnlockAll = value; }

    int CalculateTotalAmountOfObjectives() const;
    // Met objectives over every story level with a current record. Reading a level's archive
    // appends an empty archived record to the save data when it has none.
    int CalculateAmountOfCompletedObjectives() const;
    // 0 to 3: what the level's current record alone meets (the archive is not read).
    int CalculateAmountOfCompletedObjectivesOnLevelWithCurrentProgress(
        const LevelEditor::DesignedLevelMetaData& level) const;

    // Honours the developer switch.
    bool IsLevelUnlocked(const LevelEditor::DesignedLevelMetaData& level) const;
    // Against a count already made; the developer switch is not consulted.
    static bool IsLevelUnlocked(const LevelEditor::DesignedLevelMetaData& level, int objectiveCount);

    // Each reports its all-levels achievement when its test holds.
    void CheckHiddenObjectsObjectivesAchievement() const;
    void CheckSnapsObjectivesAchievement() const;
    void CheckFairiesObjectivesAchievement() const;
    void CheckTreasuresFoundAchievement() const;

    // Every level of the database in order, with its current record; an empty database
    // answers true. Archives are not read.
    bool AreAllHiddenObjectsObjectivesCompleted() const;
    bool AreAllSnapsObjectivesCompleted() const;
    bool AreAllFairiesObjectivesCompleted() const;
    bool AreAllTreasuresFound() const;

    // One record against one level's counts (its metadata); a level whose metadata cannot be
    // read counts zero of everything, so an empty record meets it.
    static bool IsSnapsObjectiveMet(const LevelEditor::DesignedLevelMetaData& level,
                                    const Project::SavingSystem::LevelProgressData& record);
    static bool IsHiddenObjectsObjectiveMet(const LevelEditor::DesignedLevelMetaData& level,
                                            const Project::SavingSystem::LevelProgressData& record);
    static bool IsFairiesObjectiveMet(const LevelEditor::DesignedLevelMetaData& level,
                                      const Project::SavingSystem::LevelProgressData& record);

    // Puts the service below parent (the global object), reading the story lists of the content.
    static LevelObjectivesController* AddTo(Engine::GameObject& parent);

private:
    // The save data; null (nothing met) without a save manager.
    static Project::SavingSystem::SaveData* Save();
    template <class Test>
    bool AllLevels(Test test) const;

    bool forceUnlockAll = false;
};

}  // namespace Game::LevelObjectives
