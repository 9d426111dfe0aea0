/*
 * Turns the level's events into entries of one shared progress record and saves after each change.
 * Start only subscribes; the record pointers stay null until the level-load event binds them, and
 * from then on the find handlers go by isTrackingData. Hidden objects are rewritten as a whole
 * from their controller's state, while snaps, fairies and chests are appended by id after a
 * duplicate check. Each of these paths ends in SaveCurrentLevel.
 */
#include "level/progress/LevelProgressTracker.h"

#include <algorithm>

#include "core/saving/SaveProgressManager.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "level/loading/LevelLoader.h"
#include "engine/object/GameObject.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/progress/LevelProgressCoinsReward.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/taps/SpecialChestInteraction.h"

namespace Project::SavingSystem {

namespace {

// Exact match by linear search. Asked before every append below, so an event raised twice leaves
// one entry.
bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

LevelProgressTracker* LevelProgressTracker::Instance() {
    // The scene is searched only while no live tracker is recorded. A search that finds none
    // records null, so the next call searches again.
    if (LevelProgressTracker* recorded = instance.Get()) return recorded;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    LevelProgressTracker* found = Engine::FindObjectOfType<LevelProgressTracker>();
    instance = found;
    return found;
}

LevelProgressTracker* LevelProgressTracker::AddTo() {
    Engine::GameObject* go = Engine::GameObject::Create("LevelProgress");
    auto* tracker = go->AddComponent<LevelProgressTracker>();
    // On the same object as the tracker, so a scene set up through AddTo gets recording and
    // payment together.
    go->AddComponent<Game::InventorySystem::LevelProgressCoinsReward>();
    return tracker;
}

void LevelProgressTracker::Awake() {
    joinedLevelProgressData = std::make_shared<LevelProgressData>();
    // A tracker that is already recorded keeps its place.
    if (!instance) instance = this;
    Game::ILevelProgressTracker::Install(this);
}

void LevelProgressTracker::Start() {
    // Every source is optional: a missing one only means that its events are not recorded. Without
    // the loader, though, no record is ever bound and tracking stays off.
    if (auto* loader = Game::LevelEditor::LevelLoader::Instance())
        subscriptions += loader->onLevelLoadFinished.Subscribe([this] { OnLevelLoadFinished(); });
    // The find itself is ignored, because the handler rebuilds the whole hidden-object list from
    // the controller.
    if (auto* hidden = Game::Scripts::HiddenSystem::HiddenObjectsController::Instance())
        subscriptions += hidden->onFoundEntityInstance.Subscribe(
            [this](const Game::Scripts::HiddenSystem::HiddenObjectFind&) { OnFoundEntityInstance(); });
    using Game::ThumbnailCreatorUtilities::PhotoSetsManager;
    if (auto* snaps = PhotoSetsManager::Instance())
        subscriptions += snaps->onPhotoSetCompleted.Subscribe(
            [this](Game::ThumbnailCreatorUtilities::RuntimePhotoSet* snap, Engine::Vec3) {
                // A snap without data has no guid to record.
                if (snap && snap->PhotoSetData()) OnPhotoSetCompleted(*snap->PhotoSetData());
            });
    if (auto* fairies = Game::Fairies::FairiesController::Instance())
        subscriptions += fairies->onFairyFound.Subscribe([this](Game::Entity& item) { OnFairyFound(item); });
}

void LevelProgressTracker::OnDestroy() {
    // The handlers hold a bare this, so they must be gone before the tracker is.
    subscriptions.Clear();
    Game::ILevelProgressTracker::Uninstall(this);
    // Only its own entry is cleared; destroying a second tracker leaves the recorded one in place.
    if (instance.Get() == this) instance = nullptr;
}

void LevelProgressTracker::OnLevelLoadFinished() {
    const auto* loader = Game::LevelEditor::LevelLoader::Instance();
    // Decided anew at each load. Past the next line the loader is known to be non-null, since the
    // flag is false without one.
    isTrackingData = loader && loader->IsDesignedLevel();
    if (!isTrackingData) return;
    auto* saves = SaveProgressManager::Instance();
    const auto& meta = loader->CurrentLevelMetaData();
    if (!saves || !meta || meta->guid.empty()) {
        // Nothing to bind to: recording into a record nobody keeps would only look like saving.
        Engine::Log::Error("The story level's progress cannot be kept: no save manager or no level id", GetName());
        // The find handlers dereference the current record as soon as this flag is true, so it may
        // not stay true when nothing was bound.
        isTrackingData = false;
        return;
    }
    SaveData& data = saves->SaveData();
    currentLevelProgressData = data.GetLevelProgress(meta->guid);
    archivedLevelProgressData = data.GetLevelArchivedProgress(meta->guid);
    // Recounted from the scene at each bind. Chests without rewards are included here, although
    // AreAllTreasureChestFound passes over them.
    currentLevelProgressData->totalChestCountInLevel =
        static_cast<int>(Engine::FindObjectsOfType<Game::SpecialChestInteraction>().size());
}

void LevelProgressTracker::SaveCurrentLevel() {
    auto* saves = SaveProgressManager::Instance();
    if (!saves || !currentLevelProgressData) return;
    // The record is handed over before Save, so that the save covers the latest change.
    saves->SaveLevelProgress(currentLevelProgressData);
    saves->Save(false);
}

void LevelProgressTracker::OnFoundEntityInstance() {
    auto* hidden = Game::Scripts::HiddenSystem::HiddenObjectsController::Instance();
    if (!isTrackingData || !hidden) return;
    auto& record = currentLevelProgressData->hiddenObjectsFoundData;
    // Emptied and refilled, so repeated finds cannot pile up duplicates. With three definitions
    // and two items of the first one found, the result is three entries, the first with two ids.
    record.clear();
    for (const auto& definition : hidden->HiddenEntityDefinitions()) {
        LevelProgressHiddenObjectsFoundData entry;
        entry.entityDefinitionGuid = definition->Id();
        // A definition without track data still gets its entry, with no found ids.
        if (const auto* track = hidden->GetTrackData(definition.get())) {
            // An item that no longer exists gives no id, so the list can be shorter than the
            // number of finds. That is why allFound is taken from the track data and not from this
            // list.
            for (const auto& found : track->foundEntities)
                if (const Game::Entity* item = found.Get()) entry.entitiesFoundInstanceGuid.push_back(item->InstanceId());
            entry.allFound = track->AreAllFound();
        }
        record.push_back(std::move(entry));
    }
    SaveCurrentLevel();
}

void LevelProgressTracker::OnPhotoSetCompleted(const PhotoSetData& snap) {
    // The flag is tested first because the record may be null while it is false. A repeated
    // completion neither records nor saves.
    if (!isTrackingData || Holds(currentLevelProgressData->completedSnapsGuids, snap.guid)) return;
    currentLevelProgressData->completedSnapsGuids.push_back(snap.guid);
    SaveCurrentLevel();
}

void LevelProgressTracker::OnFairyFound(const Game::Entity& item) {
    // Compared by instance id, so two items of the same definition count as two finds.
    if (!isTrackingData || Holds(currentLevelProgressData->foundFairiesInstanceGuids, item.InstanceId())) return;
    currentLevelProgressData->foundFairiesInstanceGuids.push_back(item.InstanceId());
    SaveCurrentLevel();
}

void LevelProgressTracker::AddSpecialInteraction(const std::string& entityInstanceId) {
    // This call comes from outside through the interface and may arrive before any level is bound,
    // so the record pointer itself is tested.
    if (!currentLevelProgressData) {
        Engine::Log::Error("A treasure chest was opened before the level's progress was bound", GetName());
        return;
    }
    if (Holds(currentLevelProgressData->specialInteractionsCompletedGuis, entityInstanceId)) return;
    currentLevelProgressData->specialInteractionsCompletedGuis.push_back(entityInstanceId);
    // Must follow the append: with chests A and B and only A recorded, opening B gives true only
    // once B is in the list.
    currentLevelProgressData->foundAllTreasures = AreAllTreasureChestFound();
    SaveCurrentLevel();
}

bool LevelProgressTracker::AreAllTreasureChestFound() const {
    for (const Game::SpecialChestInteraction* chest : Engine::FindObjectsOfType<Game::SpecialChestInteraction>()) {
        if (!chest->HasRewards()) continue;
        const Game::Entity* item = chest->Entity();
        // Without a bound record, a single chest with rewards is enough to answer false.
        if (!currentLevelProgressData || !Holds(currentLevelProgressData->specialInteractionsCompletedGuis, item->InstanceId()))
            return false;
    }
    return true;
}

}  // namespace Project::SavingSystem
