/*
 * Runs the hidden-fairy goal of a level: which items hide a fairy, which were found, the markers
 * on unfound ones and a found fairy's flight to the counter. The level loader calls Setup through
 * a hook, and the grabber's release event leads to Find, then after delays to Count and
 * CheckAllFound. An id is stored as found when the fairy appears, while listeners hear of it only
 * at Count. With all found, the objective completes at once or, during a tutorial, after a message
 * is closed. A pending tutorial step can hold back markers and finds until it shows.
 */
#include "level/fairies/FairiesController.h"

#include <algorithm>

#include "core/audio/Audios.h"
#include "core/input/InputController.h"
#include "core/localization/VennickLocalization.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/saving/LevelProgressData.h"
#include "core/startup/Global.h"
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Scheduler.h"
#include "foundation/pooling/PoolManager.h"
#include "level/fairies/FairyAmountDisplay.h"
#include "level/fairies/FairyCounterTarget.h"
#include "level/fairies/FairyInstanceController.h"
#include "level/fairies/FairyObjectVisuals.h"
#include "level/loading/LevelLoader.h"
#include "level/records/HiddenFairiesData.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/Grabber.h"

namespace Game::Fairies {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool InLevelPlay() { return Global::GameState() == GameState::Gameplay; }

InputController* Input() { return Global::Instance() ? Global::Get<InputController>() : nullptr; }

}  // namespace

FairiesController* FairiesController::Instance() {
    if (FairiesController* recorded = instance.Get()) return recorded;
    if (!Engine::World::CurrentOrNull()) return nullptr;
    FairiesController* found = Engine::FindObjectOfType<FairiesController>();
    instance = found;
    return found;
}

void FairiesController::Awake() {
    instance = this;
    Connect();
}

// The grabber or the loader may be made after the controller in the same scene build.
void FairiesController::Start() { Connect(); }

// Runs from both Awake and Start. Each half is skipped once its handle is set, so neither the
// grabber nor the loader is subscribed to twice.
void FairiesController::Connect() {
    if (!grabber)
        if (Grabber* g = Grabber::Instance()) {
            grabber = g;
            releasedSubscription = g->onMovedAndReleased.Subscribe(*this, [this](Entity& e) { OnMovedAndReleased(e); });
        }
    if (!loader)
        if (LevelEditor::LevelLoader* l = LevelEditor::LevelLoader::Instance()) {
            loader = l;
            loadedSubscription = l->onLevelLoadFinished.Subscribe(*this, [this] { OnLevelLoadFinished(); });
            // The hook is a plain function on the loader with no owner, so it holds a handle and
            // does nothing if the controller is gone.
            const Engine::Ref<FairiesController> self(this);
            l->hooks.setupFairies = [self](const Project::SavingSystem::HiddenFairiesData& fairies,
                                           const std::shared_ptr<Project::SavingSystem::LevelProgressData>& progress) {
                FairiesController* controller = self.Get();
                if (!controller) return;
                controller->Setup(fairies, progress ? *progress : Project::SavingSystem::LevelProgressData{});
            };
        }
}

void FairiesController::OnDestroy() {
    if (Grabber* g = grabber.Get()) g->onMovedAndReleased.Remove(releasedSubscription);
    if (LevelEditor::LevelLoader* l = loader.Get()) {
        l->onLevelLoadFinished.Remove(loadedSubscription);
        l->hooks.setupFairies = {};
    }
    if (TutorialPopUpController* step = waitedTutorial.Get()) step->onShow.Remove(tutorialShowSubscription);
    // A message left open must not keep the game's input stopped.
    if (window)
        if (InputController* input = Input()) input->Resume(kCompletedInputKey);
    if (instance.Get() == this) instance.Reset();
}

void FairiesController::Setup(const Project::SavingSystem::HiddenFairiesData& hiddenFairies,
                              const Project::SavingSystem::LevelProgressData& progress) {
    // The markers themselves belong to their items and go with them.
    visualsMap.clear();
    // Saved finds are merged before the markers are made, because IsFound below decides who gets
    // one. Outside gameplay they are left out. Both lists grow without duplicates and are not
    // emptied here.
    if (InLevelPlay())
        for (const std::string& id : progress.foundFairiesInstanceGuids)
            if (!Contains(foundFairies, id)) foundFairies.push_back(id);
    for (const std::string& id : hiddenFairies.instanceGuids) {
        Entity* entity = InstancedEntities::Get(id);
        // A missing item is left out of the total as well as the markers; counted, it could never
        // be moved and the goal could not be reached.
        if (!entity) {
            Engine::Log::Warning("The fairy's item " + id + " is not in the level; it is left out", GetName());
            continue;
        }
        if (!Contains(allHiddenFairies, id)) allHiddenFairies.push_back(id);
        if (!IsFound(id)) AttachMarker(*entity);
    }
    onSetup.Invoke();
}

void FairiesController::AddFairy(Entity& entity) {
    if (HasFairy(entity)) return;
    allHiddenFairies.push_back(entity.InstanceId());
    AttachMarker(entity);
}

void FairiesController::RemoveFairy(Entity& entity) {
    if (!HasFairy(entity)) return;
    DestroyMarker(entity);
    allHiddenFairies.erase(std::find(allHiddenFairies.begin(), allHiddenFairies.end(), entity.InstanceId()));
}

bool FairiesController::HasFairy(const Entity& entity) const { return Contains(allHiddenFairies, entity.InstanceId()); }

bool FairiesController::IsFound(const std::string& instanceId) const { return Contains(foundFairies, instanceId); }

bool FairiesController::AreAllFairiesFound() const {
    return FairiesFoundCount() >= static_cast<int>(allHiddenFairies.size());
}

// Walks the ids in the order they were hidden and passes over those whose item no longer exists,
// so null can mean either all found or none reachable.
Entity* FairiesController::GetNextEntityWithNotFoundFairy() const {
    for (const std::string& id : allHiddenFairies) {
        if (IsFound(id)) continue;
        if (Entity* entity = InstancedEntities::Get(id)) return entity;
    }
    return nullptr;
}

void FairiesController::DEBUG_FoundNextFairy() {
    if (AreAllFairiesFound()) {
        Engine::Log::Warning("All fairies found already.", GetName());
        return;
    }
    // Takes the same path as a real release, so it too does nothing outside gameplay or while the
    // tutorial holds the fairies back.
    if (Entity* entity = GetNextEntityWithNotFoundFairy()) OnMovedAndReleased(*entity);
}

// Markers are held by handle and keyed by the entity's GetId, while the fairy lists use InstanceId
// strings. Null means no entry or a marker already destroyed.
FairyObjectVisuals* FairiesController::MarkerOf(const Entity& entity) const {
    const auto it = visualsMap.find(entity.GetId());
    return it != visualsMap.end() ? it->second.Get() : nullptr;
}

SimpleModalWindow* FairiesController::CongratulationsWindow() const { return window.Get(); }

void FairiesController::AttachMarker(Entity& entity) {
    FairyObjectVisuals* source = fairyObjectVisualsTemplate.Get();
    if (!source) {
        Engine::Log::Error("The fairies have no marker template; the fairy under " + entity.InstanceId() +
                               " shows no marker",
                           GetName());
        return;
    }
    DestroyMarker(entity);
    Engine::GameObject* copy = Engine::Instantiate(source->gameObject());
    FairyObjectVisuals* marker = copy ? copy->GetComponent<FairyObjectVisuals>() : nullptr;
    if (!marker) return;
    // Not "...Visuals": the item finds its own drawn parts by that word among its children.
    copy->SetName("Fairy Marker");
    copy->SetActive(true);
    marker->Initialize(entity);
    // A marker made while the tutorial step is awaited starts hidden. It is still entered in the
    // map, which is how SetMarkersActive(true) finds it later.
    if (isDisableBecauseTutorial) copy->SetActive(false);
    visualsMap[entity.GetId()] = marker;
}

void FairiesController::DestroyMarker(const Entity& entity) {
    const auto it = visualsMap.find(entity.GetId());
    if (it == visualsMap.end()) return;
    if (FairyObjectVisuals* marker = it->second.Get()) Engine::Destroy(&marker->gameObject());
    visualsMap.erase(it);
}

void FairiesController::SetMarkersActive(bool active) {
    for (auto& [id, ref] : visualsMap)
        if (FairyObjectVisuals* marker = ref.Get()) marker->gameObject().SetActive(active);
}

// Hides the markers when a tutorial is running whose fairy step is not done, and shows them again
// when that step appears.
void FairiesController::OnLevelLoadFinished() {
    if (!InLevelPlay() || !hooks.isTutorialActive || !fairyTutorial) return;
    TutorialPopUpController* step = fairyTutorial.Get();
    if (!step || !hooks.isTutorialActive() || step->IsDone()) return;
    // Both hooks have to be set and return true; an unset one counts as a goal not met. With both
    // met the markers stay visible and finds stay open.
    const bool otherGoalsMet = hooks.areAllObjectsFound && hooks.areAllObjectsFound() && hooks.areAllSnapsCompleted &&
                               hooks.areAllSnapsCompleted();
    if (otherGoalsMet) return;
    isDisableBecauseTutorial = true;
    SetMarkersActive(false);
    // A second load can arrive while a step is still awaited; its subscription goes before the
    // stored id is overwritten, or it could no longer be removed.
    if (TutorialPopUpController* previous = waitedTutorial.Get()) previous->onShow.Remove(tutorialShowSubscription);
    waitedTutorial = step;
    tutorialShowSubscription = step->onShow.Subscribe(*this, [this] {
        if (TutorialPopUpController* shown = waitedTutorial.Get()) shown->onShow.Remove(tutorialShowSubscription);
        waitedTutorial.Reset();
        isDisableBecauseTutorial = false;
        SetMarkersActive(true);
    });
}

void FairiesController::OnMovedAndReleased(Entity& entity) {
    if (!InLevelPlay() || isDisableBecauseTutorial) return;
    const std::string& id = entity.InstanceId();
    if (!Contains(allHiddenFairies, id) || IsFound(id)) return;
    Find(entity);
}

// Records the find at once and leaves the rest to timed steps: the fairy appears and grows, after
// kFlyDelay it flies to the counter, and then shrinking, counting and the return to the pool
// follow. The item and the fairy are held by handle, as either may be destroyed before a step
// runs.
void FairiesController::Find(Entity& entity) {
    foundFairies.push_back(entity.InstanceId());
    DestroyMarker(entity);

    const Engine::Ref<Entity> item(&entity);
    Engine::Ref<FairyInstanceController> fairy;
    if (FairyInstanceController* source = fairyTemplate.Get()) {
        fairy = Quellis::Pooling::PoolManager::Spawn(source, entity.transform().position());
    } else {
        Engine::Log::Error("The fairies have no fairy template; the find is counted without its flight", GetName());
    }
    if (FairyInstanceController* f = fairy.Get()) {
        Engine::Transform& t = f->transform();
        // A pooled fairy can still have tweens from its last flight; they are stopped before the
        // scale is set to 0 and grown to 1.
        Engine::Tween::KillAll(&f->gameObject());
        t.SetLocalScale({0, 0, 0});
        Engine::Tween::Scale(t, 1.0f, kAppearDuration);
    }
    Audio::Audios::Play(Audio::Audios::Fairy_ShowUp);

    const Engine::Ref<FairiesController> self(this);
    Engine::Scheduler::DelayedCall(
        kFlyDelay,
        [self, fairy, item] {
            FairiesController* controller = self.Get();
            if (!controller) return;
            if (FairyInstanceController* f = fairy.Get()) {
                // Without a counter target the destination is the fairy's own position, so it
                // stays where it is apart from z, which becomes 0.
                Engine::Vec3 to = f->transform().position();
                if (FairyCounterTarget* target = FairyCounterTarget::Instance()) to = target->WorldPosition();
                Engine::Tween::Move(f->transform(), {to.x, to.y, 0}, kFlyDuration);
            }
            // The three delays below all start with the flight, not one after another, so
            // kReturnDelay has to outlast kShrinkDelay plus kShrinkDuration for the shrink to be
            // seen in full.
            const Engine::GameObject* owner = &controller->gameObject();
            Engine::Scheduler::DelayedCall(
                kShrinkDelay,
                [fairy] {
                    if (FairyInstanceController* f = fairy.Get()) Engine::Tween::Scale(f->transform(), 0.0f, kShrinkDuration);
                },
                owner);
            // Independent of the fairy handle: a find is counted even when no fairy could be
            // spawned.
            Engine::Scheduler::DelayedCall(
                kCountDelay,
                [self, item] {
                    if (FairiesController* c = self.Get()) c->Count(item);
                },
                owner);
            Engine::Scheduler::DelayedCall(
                kReturnDelay,
                [fairy] {
                    if (FairyInstanceController* f = fairy.Get()) Quellis::Pooling::PoolManager::ReturnToPool(f);
                },
                owner);
        },
        &gameObject());
}

void FairiesController::Count(const Engine::Ref<Entity>& item) {
    if (Entity* entity = item.Get()) {
        onFairyFound.Invoke(*entity);
    } else {
        // The listeners (progress, rewards, the counter) are told of an item; with the item
        // gone there is nothing to hand them, and the counter still reads the new count.
        Engine::Log::Warning("A found fairy's item was removed before the fairy reached the counter", GetName());
        if (FairyAmountDisplay* display = Engine::FindObjectOfType<FairyAmountDisplay>()) display->Refresh();
    }
    CheckAllFound();
}

void FairiesController::CheckAllFound() {
    if (FairiesFoundCount() < static_cast<int>(allHiddenFairies.size())) return;
    // Listeners hear that all fairies are found before the message or the objective; during a
    // tutorial the objective then waits until the message is closed.
    onAllFairiesFound.Invoke();
    if (hooks.isTutorialActive && hooks.isTutorialActive())
        ShowCompletedMessage();
    else
        CompleteObjective();
}

void FairiesController::ShowCompletedMessage() {
    if (window) return;
    using Project::Localization::VennickLocalization;
    SimpleModalWindow* created = SimpleModalWindow::Create(false);
    if (!created) {
        // No window to show: the objective still completes.
        onCongratulationsWindowClose.Invoke();
        CompleteObjective();
        return;
    }
    // Stored before Show, so that a second call returns early and OnDestroy knows there is input
    // to resume.
    window = created;
    const Engine::Ref<FairiesController> self(this);
    const Engine::Ref<SimpleModalWindow> shown(created);
    // The hide handler removes both handlers, but the ids are known only after Add returns; the
    // shared values let it read them later.
    auto showId = std::make_shared<std::uint64_t>(0);
    auto hideId = std::make_shared<std::uint64_t>(0);
    *showId = created->onShow.Add(
        [] {
            if (InputController* input = Input()) input->Stop(kCompletedInputKey);
        },
        GetId());
    *hideId = created->onHide.Add(
        [self, shown, showId, hideId] {
            if (SimpleModalWindow* w = shown.Get()) {
                w->onShow.Remove(*showId);
                w->onHide.Remove(*hideId);
            }
            // With the controller gone, OnDestroy has already resumed the input, so there is
            // nothing left to do.
            FairiesController* controller = self.Get();
            if (!controller) return;
            controller->window.Reset();
            controller->onCongratulationsWindowClose.Invoke();
            if (InputController* input = Input()) input->Resume(kCompletedInputKey);
            controller->CompleteObjective();
        },
        GetId());
    // Shown last, after both handlers are attached; otherwise onShow could pass before the input
    // stop is listening.
    created->SetHeader(VennickLocalization::GetTranslation("Menu_Game", "MENU_FOUND_ALL_HIDDEN_OBJECTS_TITLE", true))
        .SetBody(VennickLocalization::GetTranslation("Menu_Game", "MENU_FOUND_ALL_HIDDEN_FAIRIES_BODY", true))
        .AddButton("Ok")
        .SetMentor()
        .Show();
}

void FairiesController::CompleteObjective() {
    if (hooks.completeFairiesObjective) hooks.completeFairiesObjective();
}

FairiesController* FairiesController::AddTo(Engine::GameObject& hud) {
    auto& resources = Engine::Resources::Current();
    if (!resources.IsRegistered(FairyObjectVisuals::kResourcePath))
        resources.Register(FairyObjectVisuals::kResourcePath, FairyObjectVisuals::BuildTemplate);
    if (!resources.IsRegistered(FairyInstanceController::kResourcePath))
        resources.Register(FairyInstanceController::kResourcePath, FairyInstanceController::BuildTemplate);

    Engine::GameObject* go = Engine::GameObject::Create("FairiesController");
    auto* controller = go->AddComponent<FairiesController>();
    // A template that fails to load leaves its field unset; AttachMarker and Find then log an
    // error, and finds are still counted.
    if (Engine::GameObject* marker = resources.Load(FairyObjectVisuals::kResourcePath))
        controller->fairyObjectVisualsTemplate = marker->GetComponent<FairyObjectVisuals>();
    if (Engine::GameObject* fairy = resources.Load(FairyInstanceController::kResourcePath))
        controller->fairyTemplate = fairy->GetComponent<FairyInstanceController>();
    FairyAmountDisplay::Build(hud);
    return controller;
}

}  // namespace Game::Fairies
