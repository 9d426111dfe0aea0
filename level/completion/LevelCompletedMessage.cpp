/*
 * Watches a level for completion and then offers the way onward in a popup. Each finished load
 * renews the subscriptions to the hidden-object, snap and fairy controllers, and their events lead
 * to one shared check that schedules the popup. Its confirm button leads to the next story level,
 * a menu, the rating dialog or the previous scene, depending on the kind of level. Recording that
 * the base story is completed is a separate step that does not depend on the popup. Callbacks hold
 * a weak reference to this component, since they may run after it is gone.
 */
#include "level/completion/LevelCompletedMessage.h"

#include "core/localization/VennickLocalization.h"
#include "core/modals/ModalButtonType.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LevelLoader.h"
#include "level/objectives/LevelObjectivesController.h"
#include "level/progress/LevelProgressTracker.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/tutorials/TutorialsController.h"

namespace Game::Tutorials {

namespace {

using LevelEditor::DesignedLevelMetaData;
using LevelEditor::DesignedLevelType;
using LevelEditor::LevelLoader;
using LevelEditor::LevelsDatabase;
using Project::Localization::VennickLocalization;
using Scripts::HiddenSystem::HiddenObjectsController;
using ThumbnailCreatorUtilities::PhotoSetsManager;

// Gives null until Global is ready; callers test for that and skip the scene change.
SceneController* Scenes() { return Global::IsReady() ? Global::Get<SceneController>() : nullptr; }

// The position of the level with that guid in the list; -1 when the list does not hold it.
int IndexOf(const LevelsDatabase& list, const std::string& guid) {
    const auto& levels = list.Levels();
    // Empty entries are skipped but still counted, so the result indexes Levels() directly. An
    // empty guid matches nothing; otherwise a level without one could be taken for an entry whose
    // guid is also empty.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (const DesignedLevelMetaData* level = levels[i].Get(); level && !guid.empty() && level->Guid() == guid)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

void LevelCompletedMessage::Start() {
    LevelLoader* loader = LevelLoader::Instance();
    if (!loader) return;
    const Engine::Ref<LevelCompletedMessage> self(this);
    loaderSubscription = loader->onLevelLoadFinished.Subscribe(*this, [self] {
        if (LevelCompletedMessage* message = self.Get()) message->OnLevelLoaded();
    });
}

void LevelCompletedMessage::OnDestroy() {
    Unsubscribe();
    // The loader may already be gone at this point, and then there is no event to remove the
    // handler from.
    if (LevelLoader* loader = LevelLoader::Instance(); loader && loaderSubscription)
        loader->onLevelLoadFinished.Remove(loaderSubscription);
    loaderSubscription = 0;
}

void LevelCompletedMessage::Unsubscribe() { watched.Clear(); }

void LevelCompletedMessage::OnLevelLoaded() {
    // A rebuild of the level subscribes again; the watches of the last build end here, so a
    // single completion is never tested twice.
    Unsubscribe();
    const Engine::Ref<LevelCompletedMessage> self(this);
    // The events are only a prompt: whichever one fires, the check asks the controllers afresh for
    // their state.
    const auto check = [self] {
        if (LevelCompletedMessage* message = self.Get()) message->CheckIfLevelIsCompleted();
    };
    // The reference filled in by AddTo comes first; the lookup covers the case where it is empty,
    // such as when no tutorial controller existed then.
    TutorialsController* tutorial = tutorialsController.Get();
    if (!tutorial) tutorial = TutorialsController::Instance();
    // Decided once per load. A tutorial that starts or ends later does not change which events are
    // watched.
    isUsingCongratulationWindowEvent = tutorial && tutorial->IsTutorialActive();
    auto* hidden = HiddenObjectsController::Instance();
    auto* snaps = PhotoSetsManager::Instance();
    auto* fairies = Fairies::FairiesController::Instance();
    // With a tutorial active, completion is tested when a congratulations window closes instead of
    // at the moment the last item is found. Controllers that are absent are simply not watched.
    if (isUsingCongratulationWindowEvent) {
        if (hidden) watched.Add(hidden->onCongratulationsWindowClose.Subscribe(check));
        if (snaps) watched.Add(snaps->onCongratulationsWindowClose.Subscribe(check));
        if (fairies) watched.Add(fairies->onCongratulationsWindowClose.Subscribe(check));
    } else {
        if (hidden) watched.Add(hidden->onAllHiddenObjectsFound.Subscribe(check));
        if (snaps)
            watched.Add(snaps->onPhotoSetCompleted.Subscribe(
                [check](ThumbnailCreatorUtilities::RuntimePhotoSet*, Engine::Vec3) { check(); }));
        if (fairies) watched.Add(fairies->onAllFairiesFound.Subscribe(check));
    }
    CheckIfLastLevelIsCompleted();
}

// Null stands for "not a story level" to the callers, and also covers a missing loader.
std::shared_ptr<DesignedLevelMetaData> LevelCompletedMessage::LoadedStoryLevel() const {
    const LevelLoader* loader = LevelLoader::Instance();
    if (!loader || !loader->IsDesignedLevel()) return nullptr;
    return loader->CurrentDesignedLevelMetaData();
}

// Everything but an Extras level gets the main list, including the case of no story level at all.
const LevelsDatabase* LevelCompletedMessage::GetLevelsDatabaseForThisType() const {
    const auto level = LoadedStoryLevel();
    if (level && level->LevelType() == DesignedLevelType::Extras) return levelsExtrasDatabase.get();
    return levelsMainDatabase.get();
}

// Takes the entry after the current guid in list order: in a list of 5, index 3 leads to index 4,
// and index 4 leads to null. Null is also the answer when the list, the loader or the metadata is
// missing, or when the list does not hold the level.
std::shared_ptr<DesignedLevelMetaData> LevelCompletedMessage::GetNextLevelData(const LevelsDatabase* list) const {
    const LevelLoader* loader = LevelLoader::Instance();
    if (!list || !loader || !loader->CurrentLevelMetaData()) return nullptr;
    const int index = IndexOf(*list, loader->CurrentLevelMetaData()->guid);
    if (index < 0 || index + 1 >= static_cast<int>(list->Levels().size())) return nullptr;
    const auto& next = list->Levels()[static_cast<std::size_t>(index + 1)];
    return Engine::Assets::Load<DesignedLevelMetaData>(next.Name());
}

bool LevelCompletedMessage::IsLastMainLevel() const {
    const auto level = LoadedStoryLevel();
    // Extras levels are ruled out first: one that the main list does not hold would have no
    // successor there and would pass for the last main level.
    if (!level || level->LevelType() == DesignedLevelType::Extras) return false;
    return GetNextLevelData(levelsMainDatabase.get()) == nullptr;
}

bool LevelCompletedMessage::IsLastLevelInThisCategory() const {
    if (!LoadedStoryLevel()) return false;
    // Uses the list that fits the level's type, so the last Extras level counts here, unlike in
    // IsLastMainLevel.
    return GetNextLevelData(GetLevelsDatabaseForThisType()) == nullptr;
}

void LevelCompletedMessage::CheckIfLevelIsCompleted() {
    auto* hidden = HiddenObjectsController::Instance();
    auto* snaps = PhotoSetsManager::Instance();
    // An absent controller counts as finished, so a level without hidden objects or snaps can
    // still be completed.
    const bool allHidden = !hidden || hidden->AreAllObjectsFound();
    const bool allSnaps = !snaps || snaps->AreAllSnapsCompleted();
    if (!allHidden || !allSnaps) return;
    CheckIfLastLevelIsCompleted();
    auto* fairies = Fairies::FairiesController::Instance();
    // Fairies hold back only the popup. With objects and snaps done and one fairy left, the story
    // step above has run but nothing is shown yet.
    if (fairies && !fairies->AreAllFairiesFound()) return;
    // The state is tested before alreadyShown is set, so a check made outside gameplay leaves the
    // popup available to a later one.
    if (Global::GameState() != GameState::Gameplay || alreadyShown) return;
    // Set when the popup is scheduled, not when it opens, so events arriving during the delay
    // cannot schedule a second one.
    alreadyShown = true;
    processLevelCompletedPopUpCallHandle.Kill();
    const Engine::Ref<LevelCompletedMessage> self(this);
    processLevelCompletedPopUpCallHandle = Engine::Scheduler::DelayedCall(
        kPopupDelay,
        [self] {
            if (LevelCompletedMessage* message = self.Get()) message->ProcessLevelCompletedPopUp();
        },
        &gameObject());
}

void LevelCompletedMessage::CheckIfLastLevelIsCompleted() {
    if (Global::GameState() != GameState::Gameplay || !LoadedStoryLevel()) return;
    if (!IsLastMainLevel()) return;
    auto* manager = Project::SavingSystem::SaveProgressManager::Instance();
    // Leaving when the flag is already set avoids writing the save again at each later check.
    if (!manager || manager->SaveData().isBaseStoryModeCompleted) return;
    manager->SaveData().isBaseStoryModeCompleted = true;
    manager->Save();
}

void LevelCompletedMessage::ProcessLevelCompletedPopUp() {
    const Engine::Ref<LevelCompletedMessage> self(this);
    // Wraps a member function as a button callback that does nothing if this component is gone
    // when the button is pressed.
    const auto bound = [self](void (LevelCompletedMessage::*step)()) {
        return [self, step] {
            if (LevelCompletedMessage* message = self.Get()) (message->*step)();
        };
    };
    const auto term = [](const char* category, const char* key) {
        return VennickLocalization::GetTranslation(category, key, true);
    };
    if (LoadedStoryLevel()) {
        // This only picks the wording. GoToNextLevel works out the destination again when the
        // button is pressed.
        const bool last = IsLastLevelInThisCategory();
        ShowPopupMessage(last ? term("Menu_Common", "MENU_COMMON_CONGRATULATIONS")
                              : term("Narrative", "LEVEL_FULLY_COMPLETED_TITLE"),
                         last ? term("Narrative", "LEVEL_LAST_COMPLETED_BODY")
                              : term("Narrative", "LEVEL_FULLY_COMPLETED_BODY"),
                         StoryConfirmText(), bound(&LevelCompletedMessage::GoToNextLevel));
        return;
    }
    const LevelLoader* loader = LevelLoader::Instance();
    const bool online = loader && loader->IsOnlineLevel();
    auto* manager = Project::SavingSystem::SaveProgressManager::Instance();
    // An online level opened from memory has no metadata and so no guid to rate it by: it is
    // treated as rated, so the popup never offers a rating that cannot be recorded.
    const std::string guid = loader && loader->CurrentLevelMetaData() ? loader->CurrentLevelMetaData()->guid : "";
    const bool rated = guid.empty() || (manager && manager->SaveData().IsLevelAlreadyRated(guid));
    // The rating offer needs an online level with a guid and no recorded rating. An offline level,
    // or an online one already rated, gets the way back instead.
    if (!online || rated) {
        ShowPopupMessage(term("Menu_Common", "MENU_COMMON_CONGRATULATIONS"),
                         term("Narrative", "LEVEL_CUSTOM_COMPLETED_BODY"), term("Menu_Common", "MENU_COMMON_BACK"),
                         bound(&LevelCompletedMessage::BackToPreviousScene));
    } else {
        ShowPopupMessage(term("Menu_Common", "MENU_COMMON_CONGRATULATIONS"),
                         term("Narrative", "LEVEL_CUSTOM_COMPLETED_ASK_FOR_RATING_BODY"),
                         term("Narrative", "LEVEL_COMPLETED_RATE"), bound(&LevelCompletedMessage::OpenRating));
    }
}

void LevelCompletedMessage::BackToPreviousScene() {
    if (SceneController* scenes = Scenes()) scenes->ChangeToPreviousScene();
}

void LevelCompletedMessage::OpenRating() {
    // Calling an empty std::function would throw, so the hook is tested and may stay unset.
    if (openRatingDialog) openRatingDialog();
}

SimpleModalWindow* LevelCompletedMessage::Window() const { return window.Get(); }

// Must follow the same conditions as GoToNextLevel and GoToMainMenu, so the label names the place
// the button leads to. A next level that is still locked therefore gets the Extras or main menu
// text.
std::string LevelCompletedMessage::StoryConfirmText() const {
    const auto next = GetNextLevelData(GetLevelsDatabaseForThisType());
    const auto* objectives = LevelObjectives::LevelObjectivesController::Find();
    if (next && objectives && objectives->IsLevelUnlocked(*next))
        return VennickLocalization::GetTranslation("Narrative", "LEVEL_COMPLETED_NEXT", true);
    const auto level = LoadedStoryLevel();
    if (level && level->LevelType() == DesignedLevelType::Extras)
        return VennickLocalization::GetTranslation("Menu_Common", "MENU_COMMON_EXTRAS", true);
    return VennickLocalization::GetTranslation("Menu_Common", "MENU_COMMON_MAIN_MENU", true);
}

void LevelCompletedMessage::ShowPopupMessage(const std::string& header, const std::string& body,
                                             const std::string& confirmText, std::function<void()> confirm) {
    SimpleModalWindow* created = SimpleModalWindow::Create(true);
    if (!created) return;
    window = created;
    // The stay button gets an empty callback: pressing it starts no scene change from here.
    created->SetHeader(header)
        .SetBody(body)
        .AddButton(VennickLocalization::GetTranslation("Narrative", "LEVEL_COMPLETED_STAY", true), {},
                   ModalButtonType::Danger)
        .AddButton(confirmText, std::move(confirm), ModalButtonType::Normal)
        .SetMentor();
    created->Show();
}

void LevelCompletedMessage::GoToNextLevel() {
    // Saved first, while the finished level is still the loaded one; the scene changes below leave
    // it.
    if (auto* tracker = Project::SavingSystem::LevelProgressTracker::Instance()) tracker->SaveCurrentLevel();
    const auto next = GetNextLevelData(GetLevelsDatabaseForThisType());
    const auto* objectives = LevelObjectives::LevelObjectivesController::Find();
    if (!next || !objectives || !objectives->IsLevelUnlocked(*next)) {
        GoToMainMenu();
        return;
    }
    // The next level has to be set before the reload. The scene stays the same, so this setting is
    // what distinguishes the new run from the old.
    if (auto* configuration = Global::IsReady() ? Global::Get<LevelEditor::LevelConfiguration>() : nullptr)
        configuration->SetDesignLevel(next);
    if (SceneController* scenes = Scenes()) scenes->ReloadCurrentScene();
}

void LevelCompletedMessage::GoToMainMenu() {
    SceneController* scenes = Scenes();
    if (!scenes) return;
    const auto level = LoadedStoryLevel();
    // A level that is not an Extras one, or no story level at all, leads to the main menu.
    if (level && level->LevelType() == DesignedLevelType::Extras) {
        scenes->ChangeToExtrasScene();
    } else {
        scenes->ChangeToMainMenuScene();
    }
}

LevelCompletedMessage* LevelCompletedMessage::AddTo() {
    auto* message = Engine::GameObject::Create("LevelCompletedMessage")->AddComponent<LevelCompletedMessage>();
    // These fields are filled after AddComponent returns, so code that runs while the component is
    // being added cannot count on them.
    message->levelsMainDatabase = Engine::Assets::Load<LevelsDatabase>("Main");
    message->levelsExtrasDatabase = Engine::Assets::Load<LevelsDatabase>("Extras");
    message->tutorialsController = TutorialsController::Instance();
    return message;
}

}  // namespace Game::Tutorials
