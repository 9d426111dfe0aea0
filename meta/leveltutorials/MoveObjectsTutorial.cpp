/*
 * Opens a step from the hidden objects' found event and closes it from the grabber's release
 * event. Both subscriptions are made in Awake, so a controller or grabber that does not exist by
 * then is not heard.
 */
#include "meta/leveltutorials/MoveObjectsTutorial.h"

#include "level/hidden/HiddenObjectsController.h"
#include "world/grabbing/Grabber.h"

namespace Game::Tutorials {

using Scripts::HiddenSystem::HiddenObjectsController;

void MoveObjectsTutorial::Awake() {
    const Engine::Ref<MoveObjectsTutorial> self(this);
    if (HiddenObjectsController* hidden = HiddenObjectsController::Instance())
        subscriptions += hidden->onFound.Subscribe([self](const auto&) {
            if (auto* trigger = self.Get()) trigger->OnFound();
        });
    if (Grabber* grabber = Grabber::Instance())
        subscriptions += grabber->onMovedAndReleased.Subscribe([self](Entity&) {
            if (auto* trigger = self.Get()) trigger->OnMovedAndReleased();
        });
}

void MoveObjectsTutorial::OnDestroy() { subscriptions.Clear(); }

void MoveObjectsTutorial::OnFound() {
    if (showed) return;
    const HiddenObjectsController* hidden = HiddenObjectsController::Instance();
    // The total is compared, not the number of events: with the default 0 the first event passes,
    // while with 3 an event at a total of 2 returns and a later one can still open the step.
    if (!hidden || hidden->GetAmountOfHiddenInstancesFound() < amountOfHiddenObjectsToShowUp) return;
    if (TutorialPopUpController* step = popup.Get()) step->Show();
    // Set even when there was no step to show, so later finds do not ask again.
    showed = true;
}

void MoveObjectsTutorial::OnMovedAndReleased() {
    // The player did what the step asks: it has done its work.
    if (TutorialPopUpController* step = popup.Get(); step && step->IsActive()) step->ForceClose();
}

void MoveObjectsTutorial::Complete() {
    if (TutorialPopUpController* step = popup.Get()) step->ForceClose();
}

}  // namespace Game::Tutorials
