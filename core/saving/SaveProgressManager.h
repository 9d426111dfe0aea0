#pragma once
// Owns the player's save record for the whole run: reads it from the save file on first use
// and writes it when some part of the game asks (nothing saves on a timer, on pause or at
// exit). Placed below the global object; the first manager created is the instance.
//
// A demo build with the save system off never reads or writes the file and raises no save
// events: every run starts from a fresh record.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/saving/SaveData.h"
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/time/Scheduler.h"

namespace Project::SavingSystem {

class SaveProgressManager : public Engine::Component {
public:
    static inline const std::string folderName = "saves";
    static inline const std::string saveDataFileName = "savedata";
    static inline const std::string saveDataExtension = "save";
    static inline const std::string saveDataFullFileNameWithExtension = saveDataFileName + "." + saveDataExtension;
    static std::string SaveFilePath();
    // A save holds the progress of the story levels and a few lists of ids: well under a
    // megabyte even after years of play. A larger file is refused before it is read.
    static constexpr std::uintmax_t maxSaveFileBytes = 16u << 20;

    // The version text stamped into the record at each save.
    static std::string ApplicationVersion();

    Engine::Event<> onSavingStarted;
    Engine::Event<> onSavingFinished;
    Engine::Event<> onLoadingStarted;
    Engine::Event<> onLoadingFinished;

    // The first manager created, while it lives; null when there is none.
    static SaveProgressManager* Instance() { return instance.Get(); }

    void Awake() override;

    bool IsSaveDataLoading() const { return isSaveDataLoading; }
    bool IsSaveDataSaving() const { return isSaveDataSaving; }

    // The record, read on first use. A file that cannot be parsed, or holds more than
    // maxSaveFileBytes, is moved aside and a fresh record is used; a folder standing in the
    // file's place is logged and left alone (see SaveCore::ReadOrSetAside).
    Project::SavingSystem::SaveData& SaveData();

    // Writes the whole record now (the throttle is off, so saveImmediately changes nothing).
    void Save(bool saveImmediately = false);
    // Makes sure the record is read, between the loading events.
    void Load();
    // Deletes the save file (whatever the demo switches say) and forgets the record.
    void DeleteCurrentSaveFile();
    // False exactly in a demo build whose save system is off.
    bool IsSavingEnabled() const;

    // Records a completed tutorial; with forceWrite the file is written at once.
    void SaveTutorialCompletion(const std::string& key, bool forceWrite);

    // Puts a level's progress record into the record's levels (replacing the first one of the
    // same level, else appended), only while a story level is shown; the file is not written.
    void SaveLevelProgress(const std::shared_ptr<LevelProgressData>& levelProgressData);

private:
    static inline Engine::Ref<SaveProgressManager> instance;

    std::optional<Project::SavingSystem::SaveData> saveData;
    Engine::TaskHandle deferredSave;
    bool isSaveDataLoading = false;
    bool isSaveDataSaving = false;
};

}  // namespace Project::SavingSystem
