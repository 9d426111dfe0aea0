/*
 * Runs the first-level lesson from the build of a level to its saved completion. AddTo hangs Setup
 * on the loader's hook, and Setup sets the two flags the rest of the code reads. The welcome goes
 * from the banner's hide notice to a modal window, whose own notices hold and release gameplay
 * input. Completion goes from a goal's event to CheckCompletion. Callbacks reach the controller
 * through a Ref they test first, so a late notice does nothing once it is gone.
 */
#include "level/tutorials/TutorialsController.h"

#include <filesystem>

#include "core/input/InputController.h"
#include "core/localization/VennickLocalization.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/saving/SaveProgressManager.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/loading/LevelLoader.h"
#include "level/tutorials/FirstLevelSteps.h"

namespace Game::Tutorials {

namespace {

Project::SavingSystem::SaveProgressManager* Saves() { return Project::SavingSystem::SaveProgressManager::Instance(); }

// Without a save manager the answer is false, so the lesson counts as not yet done and can run.
bool IsDone(const char* key) {
    auto* saves = Saves();
    return saves && saves->SaveData().tutorials.IsDone(key);
}

void Record(const char* key) {
    if (auto* saves = Saves()) saves->SaveTutorialCompletion(key, true);
}

InputController* Input() { return ModalWindowDetail::FindInput(); }

}  // namespace

namespace {

// Looks the controller up at each call, so the code holding this function needs no pointer to a
// controller and gets false when none lives.
bool TutorialRuns() {
    const TutorialsController* controller = TutorialsController::Instance();
    return controller && controller->IsTutorialActive();
}

}  // namespace

void TutorialsController::Awake() {
    instance = this;
    if (auto* holder = tutorialsHolder.Get()) holder->SetActive(false);
    // While it runs, the hidden objects show their message instead of popping their badge.
    Scripts::HiddenSystem::HiddenObjectsController::isFirstLevelTutorialActive = TutorialRuns;
}

void TutorialsController::Start() {
    // Setup may already have run; if it started the tutorial, the holder has to stay on.
    if (auto* holder = tutorialsHolder.Get(); holder && !isTutorialActive) holder->SetActive(false);
    using Scripts::HiddenSystem::HiddenObjectsController;
    // A registry missing from the scene adds no goal, so it can't hold completion back. One that
    // is gone by the time of a check counts as done, through the !ref test.
    if (HiddenObjectsController* hidden = HiddenObjectsController::Instance()) {
        const Engine::Ref<HiddenObjectsController> ref(hidden);
        AddGoal(hidden->onCongratulationsWindowClose, [ref] { return !ref || ref->AreAllObjectsFound(); });
    }
    if (Fairies::FairiesController* fairies = Fairies::FairiesController::Instance()) {
        fairies->hooks.isTutorialActive = TutorialRuns;
        const Engine::Ref<Fairies::FairiesController> ref(fairies);
        AddGoal(fairies->onAllFairiesFound, [ref] { return !ref || ref->AreAllFairiesFound(); });
    }
}

void TutorialsController::OnDestroy() {
    // Only the controller still recorded as the instance clears the shared hook; an older one
    // destroyed after its replacement woke would otherwise cut off the new one.
    if (instance.Get() == this) Scripts::HiddenSystem::HiddenObjectsController::isFirstLevelTutorialActive = {};
    goals.clear();
    bannerSubscription = {};
    windowShow = {};
    windowHide = {};
    if (instance.Get() == this) instance = nullptr;
}

SimpleModalWindow* TutorialsController::Window() const { return window.Get(); }

bool TutorialsController::Names(const LevelEditor::LevelTextAsset& asset, const std::string& guid) {
    // Only the folder and the last extension are dropped: "levels/abc.lmeta" gives "abc", and
    // "a.b.lmeta" gives "a.b".
    return !asset.Empty() && std::filesystem::path(asset.Path()).stem().string() == guid;
}

// Replaces the decision of the previous build. With no loader or no current metadata, listed stays
// false, which switches the holder off and leaves no welcome due; onLoaded is raised either way,
// after the flags are set.
void TutorialsController::Setup() {
    bool listed = false;
    const LevelEditor::LevelLoader* loader = LevelEditor::LevelLoader::Instance();
    if (loader && loader->CurrentLevelMetaData()) {
        const std::string& guid = loader->CurrentLevelMetaData()->guid;
        for (const auto& asset : levelsMetaDataToIncludeTutorial)
            if (Names(asset, guid)) listed = true;
    }
    isTutorialActive = listed && !IsDone(tutorialKey);
    if (auto* holder = tutorialsHolder.Get()) holder->SetActive(isTutorialActive);
    // Decided again at each build: a welcome closed before a restart is not due again.
    shouldShowWelcomeMessage = isTutorialActive && !IsDone(welcomeMessageKey);
    onLoaded.Invoke();
}

void TutorialsController::AddGoal(Engine::Event<>& checkAfter, std::function<bool()> isDone) {
    Goal goal;
    goal.isDone = std::move(isDone);
    goal.subscription = checkAfter.Subscribe([self = Engine::Ref<TutorialsController>(this)] {
        if (auto* controller = self.Get()) controller->CheckCompletion();
    });
    // The move matters: copying a Held drops its subscription, so a copied goal would still be
    // tested but its event would no longer start a check.
    goals.push_back(std::move(goal));
}

void TutorialsController::SetLevelNameIntroDisplay(Engine::Event<>& onHide) {
    bannerSubscription = onHide.Subscribe([self = Engine::Ref<TutorialsController>(this)] {
        if (auto* controller = self.Get()) controller->OnLevelNameIntroHide();
    });
}

void TutorialsController::OnLevelNameIntroHide() {
    if (!shouldShowWelcomeMessage) return;
    // One welcome at a time: a banner shown again while it is still up adds no second one.
    if (window) return;
    using Project::Localization::VennickLocalization;
    SimpleModalWindow* created = SimpleModalWindow::Create(true);
    if (!created) return;  // logged; still due for the next banner
    window = created;
    const Engine::Ref<TutorialsController> self(this);
    // Both notices are subscribed to before Show, so one raised during that call is not missed.
    windowShow = created->onShow.Subscribe([self] {
        if (auto* controller = self.Get()) controller->OnWelcomeShow();
    });
    windowHide = created->onHide.Subscribe([self] {
        if (auto* controller = self.Get()) controller->OnWelcomeHide();
    });
    created->SetHeader(VennickLocalization::GetTranslation(kWelcomeCategory, kWelcomeTitle, true))
        .SetBody(VennickLocalization::GetTranslation(kWelcomeCategory, kWelcomeBody, true))
        .AddButton("", {}, ModalButtonType::Normal)
        .SetMentor()
        .Show();
}

void TutorialsController::OnWelcomeShow() {
    // Held for this controller: leaving the level with the message up lets gameplay input go.
    if (auto* input = Input()) input->Stop(kWelcomeInputKey, *this);
    onWelcomeMessageShow.Invoke();
}

// Listeners are called last, when Window() is null again, the input key held by OnWelcomeShow has
// been resumed and the welcome has been passed on for saving.
void TutorialsController::OnWelcomeHide() {
    windowShow = {};
    windowHide = {};
    window = nullptr;
    if (auto* input = Input()) input->Resume(kWelcomeInputKey);
    Record(welcomeMessageKey);
    onWelcomeMessageHide.Invoke();
}

TutorialsController* TutorialsController::AddTo(Engine::GameObject& hud, const std::string& firstLevel) {
    Engine::GameObject* holder = FirstLevelSteps::Build(hud);
    auto* go = Engine::GameObject::Create("TutorialsController");
    auto* controller = go->AddComponent<TutorialsController>();
    controller->tutorialsHolder = holder;
    holder->SetActive(false);
    if (const auto level = Engine::Assets::Load<LevelEditor::DesignedLevelMetaData>(firstLevel)) {
        controller->levelsMetaDataToIncludeTutorial.push_back(level->MetaDataSourceAsset());
    } else {
        Engine::Log::Error("There is no story level named " + firstLevel + " to teach in", "TutorialsController");
    }
    if (auto* loader = LevelEditor::LevelLoader::Instance()) {
        const Engine::Ref<TutorialsController> self(controller);
        loader->hooks.setupTutorial = [self] {
            if (auto* c = self.Get()) c->Setup();
        };
    }
    return controller;
}

// Whichever event arrives, the goals are tested from the start: with the hidden objects done and
// one fairy left, this returns without recording. A goal with an empty isDone does not block. The
// active flag is kept, so the holder stays on until the next Setup reads the saved key.
void TutorialsController::CheckCompletion() {
    if (!isTutorialActive) return;
    for (const Goal& goal : goals)
        if (goal.isDone && !goal.isDone()) return;
    Record(tutorialKey);
}

}  // namespace Game::Tutorials
