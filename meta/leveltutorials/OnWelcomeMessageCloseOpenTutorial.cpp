/*
 * Passes the tutorial controller's welcome-closed event on to a step.
 */
#include "meta/leveltutorials/OnWelcomeMessageCloseOpenTutorial.h"

namespace Game::Tutorials {

void OnWelcomeMessageCloseOpenTutorial::Awake() {
    // The controller must exist by now, or be assigned beforehand: the lookup is not repeated, and
    // without it only a direct call to Execute opens the step.
    if (!tutorialsController) tutorialsController = TutorialsController::Instance();
    if (TutorialsController* controller = tutorialsController.Get())
        subscriptions += controller->onWelcomeMessageHide.Subscribe([self = Engine::Ref(this)] {
            if (auto* trigger = self.Get()) trigger->Execute();
        });
}

void OnWelcomeMessageCloseOpenTutorial::OnDestroy() { subscriptions.Clear(); }

void OnWelcomeMessageCloseOpenTutorial::Execute() {
    if (TutorialPopUpController* step = popupHelper.Get()) step->Show();
}

}  // namespace Game::Tutorials
