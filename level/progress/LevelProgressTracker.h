#pragma once
// Keeps the player's progress in a story level. When the level is built it binds the level's
// current and archived progress records in the save data; from then on every new hidden-object
// find, snap completion, fairy find and opened treasure chest is written into the current
// record, which is put into the save data and saved (the save manager's throttled save).
// Own, downloaded, online and new levels are never bound, so nothing of theirs is recorded.
//
// The archived record holds what was found before the player reset the level: it decides only
// what pays again (see LevelProgressCoinsReward), never what is recorded.
#include <memory>
#include <string>

#include "core/saving/LevelProgressData.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "level/records/PhotoSetData.h"
#include "world/taps/ILevelProgressTracker.h"

namespace Game {
class Entity;
}

namespace Project::SavingSystem {

class LevelProgressTracker : public Engine::Component, public Game::ILevelProgressTracker {
public:
    // The recorded tracker, else the first one found in the scene (then recorded).
    static LevelProgressTracker* Instance();
    // Puts the tracker and the coin reward into the current scene; the tracker is returned.
    static LevelProgressTracker* AddTo();

    bool IsTrackingData() const { return isTrackingData; }
    const std::shared_ptr<LevelProgressData>& CurrentLevelProgressData() const { return currentLevelProgressData; }
    const std::shared_ptr<LevelProgressData>& ArchivedLevelProgressData() const { return archivedLevelProgressData; }
    // An empty record offered to callers; the tracker itself never reads or fills it.
    const std::shared_ptr<LevelProgressData>& JoinedLevelProgressData() const { return joinedLevelProgressData; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Records an opened treasure chest by its item's instance id (once).
    void AddSpecialInteraction(const std::string& entityInstanceId) override;
    // Puts the current record into the save data and saves.
    void SaveCurrentLevel();
    // Every active treasure chest that carries rewards is opened in the current record (true
    // when there is none; chests without rewards do not count).
    bool AreAllTreasureChestFound() const;

    // What the level world reads.
    bool IsTracking() const override { return isTrackingData; }
    const LevelProgressData* CurrentProgress() const override { return currentLevelProgressData.get(); }
    const LevelProgressData* ArchivedProgress() const override { return archivedLevelProgressData.get(); }

private:
    void OnLevelLoadFinished();
    void OnFoundEntityInstance();
    void OnPhotoSetCompleted(const PhotoSetData& snap);
    void OnFairyFound(const Game::Entity& item);

    bool isTrackingData = false;
    std::shared_ptr<LevelProgressData> currentLevelProgressData;
    std::shared_ptr<LevelProgressData> archivedLevelProgressData;
    std::shared_ptr<LevelProgressData> joinedLevelProgressData;
    Engine::SubscriptionSet subscriptions;

    static inline Engine::Ref<LevelProgressTracker> instance;
};

}  // namespace Project::SavingSystem
