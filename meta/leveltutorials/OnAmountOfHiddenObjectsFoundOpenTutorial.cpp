/*
 * Counts on the hidden objects' controller for the running total and checks it at every found
 * event until the threshold is met once. After that the executed flag turns further events away.
 */
#include "meta/leveltutorials/OnAmountOfHiddenObjectsFoundOpenTutorial.h"

#include "level/hidden/HiddenObjectsController.h"

namespace Game::Tutorials {

using Scripts::HiddenSystem::HiddenObjectsController;

void OnAmountOfHiddenObjectsFoundOpenTutorial::Awake() {
    if (HiddenObjectsController* hidden = HiddenObjectsController::Instance())
        subscriptions += hidden->onFound.Subscribe([self = Engine::Ref(this)](const auto&) {
            if (auto* trigger = self.Get()) trigger->Execute();
        });
}

void OnAmountOfHiddenObjectsFoundOpenTutorial::OnDestroy() { subscriptions.Clear(); }

void OnAmountOfHiddenObjectsFoundOpenTutorial::Execute() {
    if (executed) return;
    const HiddenObjectsController* hidden = HiddenObjectsController::Instance();
    // With amount 3, an event at a total of 2 returns with executed still false, and the next at 5
    // opens the step.
    if (!hidden || hidden->GetAmountOfHiddenInstancesFound() < amount) return;
    // Set first: the step may refuse now (an inactive guide) and is still not asked again.
    executed = true;
    if (TutorialPopUpController* step = popupHelper.Get()) step->Show();
}

}  // namespace Game::Tutorials
