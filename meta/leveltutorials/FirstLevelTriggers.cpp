/*
 * Ties the four lesson steps to the events that open them and returns the parts it made. The
 * trigger components go on the tutorial's holder, so TutorialsController::AddTo has to come first.
 * Hiding the list step opens the lifting step, the snaps step has two triggers of its own, and
 * hiding the fairies step turns the camera. A step that is not found stays null, and the settings
 * and subscriptions that would touch it are skipped while the rest is still built.
 */
#include "meta/leveltutorials/FirstLevelTriggers.h"

#include <string>

#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Log.h"
#include "level/fairies/FairiesController.h"
#include "level/tutorials/TutorialsController.h"
#include "meta/leveltutorials/FairyTutorialActions.h"
#include "engine/ui/RectTransform.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "meta/leveltutorials/FollowFirstFairy.h"
#include "meta/leveltutorials/FollowFirstSnapPreview.h"
#include "meta/leveltutorials/MoveObjectsTutorial.h"
#include "meta/leveltutorials/OnAllHiddenObjectsFoundWindowCloseOpenTutorial.h"
#include "meta/leveltutorials/OnMiniSnapPressedOpenTutorial.h"
#include "meta/leveltutorials/OnWelcomeMessageCloseOpenTutorial.h"

namespace Game::Tutorials {

namespace {

// These names have to equal the ones in the FirstLevelSteps table, which become the object names
// that Step compares.
constexpr const char* kHiddenObjectsStep = "FirstLevel_HiddenObjects";
constexpr const char* kMoveObjectsStep = "FirstLevel_MoveObjects";
constexpr const char* kSnapsStep = "FirstLevel_Snaps";
// The highlight round the first snap card: the card and a margin.
constexpr float kSnapHighlightSize = UI::PhotoSets::PhotoSetsListTemplates::kCardSize.x + 30;
constexpr const char* kFairiesStep = "FirstLevel_Fairies";

TutorialPopUpController* Step(const Engine::GameObject& holder, const char* name) {
    // Inactive children are included (true), because the holder is switched off when it is built
    // and its steps would otherwise be passed over.
    for (TutorialPopUpController* step : holder.GetComponentsInChildren<TutorialPopUpController>(true))
        if (step->gameObject().GetName() == name) return step;
    Engine::Log::Error(std::string("The first level's tutorial has no step named ") + name, "FirstLevelTriggers");
    return nullptr;
}

}  // namespace

FirstLevelTriggers FirstLevelTriggers::AddTo(Engine::GameObject& hud, TutorialsController* controller) {
    FirstLevelTriggers built;
    Engine::GameObject* holder = controller ? controller->tutorialsHolder.Get() : nullptr;
    if (!holder) {
        Engine::Log::Error("There is no first-level tutorial to tie the steps of", "FirstLevelTriggers");
        return built;
    }
    TutorialPopUpController* hiddenObjects = Step(*holder, kHiddenObjectsStep);
    TutorialPopUpController* moveObjects = Step(*holder, kMoveObjectsStep);
    TutorialPopUpController* snapsStep = Step(*holder, kSnapsStep);
    TutorialPopUpController* fairiesStep = Step(*holder, kFairiesStep);

    built.welcome = holder->AddComponent<OnWelcomeMessageCloseOpenTutorial>();
    built.welcome->tutorialsController = controller;
    built.welcome->popupHelper = hiddenObjects;

    // Lifting comes right after the list: the first level's objects are found at one go, and
    // the lesson would otherwise come up together with the all-found message.
    built.moveObjects = holder->AddComponent<MoveObjectsTutorial>();
    built.moveObjects->popup = moveObjects;
    if (moveObjects) {
        // The lesson stays up while the player tries it: the level below takes the finger.
        moveObjects->blockInput = false;
        moveObjects->showBlockBackground = false;
        moveObjects->showDarkBackground = false;
    }
    // Needs both steps, as the hide of one opens the other. The Ref is tested when the notice
    // comes, since the step may be gone by then.
    if (hiddenObjects && moveObjects)
        hiddenObjects->onHide.Subscribe(*moveObjects, [step = Engine::Ref(moveObjects)] {
            if (TutorialPopUpController* s = step.Get()) s->Show();
        });

    // Copying a snap: after the hidden objects, or as soon as the player opens a snap card.
    built.snapsAfterHiddenObjects = holder->AddComponent<OnAllHiddenObjectsFoundWindowCloseOpenTutorial>();
    built.snapsAfterHiddenObjects->popupHelper = snapsStep;
    built.snapsOnCard = holder->AddComponent<OnMiniSnapPressedOpenTutorial>();
    built.snapsOnCard->popupHelper = snapsStep;
    // Placed under the HUD and not under the holder, so switching the holder off does not take it
    // along. The square's side is the card's width plus 30: a card 200 wide would give 230.
    Engine::GameObject* pointer = Engine::GameObject::Create("FollowFirstSnapPreview", &hud.transform());
    auto* pointerRect = pointer->AddComponent<Engine::RectTransform>();
    pointerRect->SetSizeDelta({kSnapHighlightSize, kSnapHighlightSize});
    built.snapPointer = pointer->AddComponent<FollowFirstSnapPreview>();
    if (snapsStep) {
        snapsStep->unmaskTarget = pointerRect;
        snapsStep->unmaskSize = {kSnapHighlightSize, kSnapHighlightSize};
        snapsStep->keepUpdatingPosition = true;
    }

    built.fairyPointer = FollowFirstFairy::Create();
    built.fairies = holder->AddComponent<FairyTutorialActions>();
    built.fairies->popupHelper = fairiesStep;
    built.fairies->followFirstFairy = built.fairyPointer;
    // The button works through the hide notice: Execute shows the step, closing it raises onHide,
    // and CenterCameraToNextFairy then uses the pointer set above for the highlight.
    if (fairiesStep) {
        // The step's only button closes it.
        fairiesStep->onHide.Subscribe(*built.fairies, [actions = Engine::Ref(built.fairies)] {
            if (FairyTutorialActions* a = actions.Get()) a->CenterCameraToNextFairy();
        });
        // The registry is given the same step, but only if it already exists at this point.
        if (Fairies::FairiesController* fairies = Fairies::FairiesController::Instance())
            fairies->fairyTutorial = fairiesStep;
    }
    return built;
}

}  // namespace Game::Tutorials
