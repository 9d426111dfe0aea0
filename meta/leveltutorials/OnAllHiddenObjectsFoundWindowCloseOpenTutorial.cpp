/*
 * Listens for the closing of the congratulation window and asks the step to show if snaps remain.
 * The subscription is made in Awake and needs the hidden objects' controller to exist by then.
 */
#include "meta/leveltutorials/OnAllHiddenObjectsFoundWindowCloseOpenTutorial.h"

#include "level/hidden/HiddenObjectsController.h"
#include "level/snaps/PhotoSetsManager.h"

namespace Game::Tutorials {

void OnAllHiddenObjectsFoundWindowCloseOpenTutorial::Awake() {
    using Scripts::HiddenSystem::HiddenObjectsController;
    if (HiddenObjectsController* hidden = HiddenObjectsController::Instance())
        subscriptions += hidden->onCongratulationsWindowClose.Subscribe([self = Engine::Ref(this)] {
            if (auto* trigger = self.Get()) trigger->Execute();
        });
}

void OnAllHiddenObjectsFoundWindowCloseOpenTutorial::OnDestroy() { subscriptions.Clear(); }

void OnAllHiddenObjectsFoundWindowCloseOpenTutorial::Execute() {
    // No snap registry: the level has no snaps, and they are all done.
    const auto* snaps = ThumbnailCreatorUtilities::PhotoSetsManager::Instance();
    // Checked at each closing, so snaps copied earlier count; no flag limits this to one opening.
    if (!snaps || snaps->AreAllSnapsCompleted()) return;
    if (TutorialPopUpController* step = popupHelper.Get()) step->Show();
}

}  // namespace Game::Tutorials
