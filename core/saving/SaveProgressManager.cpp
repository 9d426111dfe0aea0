/*
 * Keeps the save record in memory and moves it to and from one file through SaveCore. SaveData()
 * fills the record on demand, and saving, loading and the progress setters all go through it, so
 * they may be called in any order. Changes stay in memory until Save writes the whole record.
 */
#include "core/saving/SaveProgressManager.h"

#include <algorithm>
#include <filesystem>

#include "core/saving/DesignedLevelQuery.h"
#include "core/saving/SaveCore.h"
#include "core/startup/Global.h"
#include "engine/time/Time.h"
#include "engine/object/World.h"

namespace Project::SavingSystem {

// A save within the cap that does not parse can still be copied aside when it cannot be moved.
static_assert(SaveProgressManager::maxSaveFileBytes <= SaveCore::kMaxRecordFileBytes);

namespace {
// Without a current world the game clock is not read, and the time counts as 0.
float GameTimeNow() { return Engine::World::CurrentOrNull() ? Engine::Time::time() : 0.0f; }
}  // namespace

std::string SaveProgressManager::SaveFilePath() {
    return (std::filesystem::path(folderName) / saveDataFullFileNameWithExtension).string();
}

std::string SaveProgressManager::ApplicationVersion() { return FF_VERSION; }

void SaveProgressManager::Awake() {
    if (!instance) instance = this;
    SaveCore::PrepareFolder(folderName);
}

bool SaveProgressManager::IsSavingEnabled() const {
    const Game::DemoSettings& demo = Game::Global::DemoSettings();
    return !(demo.isEnabled && !demo.isSaveSystemEnabled);
}

Project::SavingSystem::SaveData& SaveProgressManager::SaveData() {
    if (!saveData) {
        if (IsSavingEnabled()) {
            saveData = SaveCore::ReadOrSetAside<Project::SavingSystem::SaveData>(SaveFilePath(), maxSaveFileBytes);
        }
        // Reached with saving disabled as well as after a failed read. From here saveData holds a
        // value, so the file is not read again until DeleteCurrentSaveFile resets it.
        if (!saveData) saveData.emplace();
    }
    return *saveData;
}

void SaveProgressManager::Save(bool saveImmediately) {
    if (!IsSavingEnabled()) return;

    const float now = GameTimeNow();
    const float sinceLast = now - SaveCore::timeOfLastSaved;
    if (SaveCore::savingHasWaitTime && !saveImmediately && sinceLast < SaveCore::waitTimeBetweenSaves) {
        // Dropping the pending call first leaves one deferred write after a burst of saves.
        deferredSave.Kill();
        // With a wait time of 5 and a save 2 ago, this waits 3; at 4.95 ago it waits 0.1 instead
        // of 0.05. If the clock restarted and sinceLast is negative, the wait is capped at 5. The
        // inner max keeps the upper bound from falling below 0.1, which std::clamp requires.
        const float wait = std::clamp(SaveCore::waitTimeBetweenSaves - sinceLast, 0.1f,
                                      std::max(0.1f, SaveCore::waitTimeBetweenSaves));
        Engine::Ref<SaveProgressManager> self(this);
        deferredSave = Engine::Scheduler::DelayedCall(
            wait, [self] {
                // Passing true skips the throttle, so the deferred save cannot defer itself again.
                if (self) self->Save(true);
            },
            this);
        return;
    }

    SaveCore::timeOfLastSaved = now;
    isSaveDataSaving = true;
    onSavingStarted.Invoke();
    // If nothing was loaded yet, this reads the file first, so an early save keeps the stored
    // progress.
    Project::SavingSystem::SaveData& record = SaveData();
    record.version = ApplicationVersion();
    SaveCore::Write(record, SaveFilePath());
    isSaveDataSaving = false;
    onSavingFinished.Invoke();
}

void SaveProgressManager::Load() {
    if (!IsSavingEnabled()) return;
    isSaveDataLoading = true;
    onLoadingStarted.Invoke();
    SaveData();
    isSaveDataLoading = false;
    onLoadingFinished.Invoke();
}

void SaveProgressManager::DeleteCurrentSaveFile() {
    SaveCore::Delete(SaveFilePath());
    // References obtained earlier from SaveData() are invalid after this.
    saveData.reset();
}

void SaveProgressManager::SaveTutorialCompletion(const std::string& key, bool forceWrite) {
    SaveData().tutorials.Add(key);
    if (forceWrite) Save(false);
}

void SaveProgressManager::SaveLevelProgress(const std::shared_ptr<LevelProgressData>& levelProgressData) {
    if (!levelProgressData) return;
    if (!Game::DesignedLevelQuery::IsDesignedLevel()) return;
    auto& levels = SaveData().levels;
    const auto same = std::find_if(levels.begin(), levels.end(), [&](const std::shared_ptr<LevelProgressData>& level) {
        return level && level->levelGuid == levelProgressData->levelGuid;
    });
    // The pointer is replaced, not the contents, so the caller and the save data share one object
    // afterwards.
    if (same != levels.end())
        *same = levelProgressData;
    else
        levels.push_back(levelProgressData);
}

}  // namespace Project::SavingSystem
