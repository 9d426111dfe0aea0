/*
 * Moves the player on to the fairies once the other goals are finished. Two window-close events
 * feed one Execute, which decides from the registries' present state, so it does not matter which
 * kind was finished last. CenterCameraToNextFairy asks the fairies registry afresh for the item to
 * turn to.
 */
#include "meta/leveltutorials/FairyTutorialActions.h"

#include "engine/object/World.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/snaplist/PhotoSetsListController.h"
#include "level/snaps/PhotoSetsManager.h"
#include "world/camera/CameraInput.h"
#include "world/entities/Entity.h"

namespace Game::Tutorials {

using Scripts::HiddenSystem::HiddenObjectsController;
using ThumbnailCreatorUtilities::PhotoSetsManager;

// A registry has to exist by now to be listened to. The step and the pointer are read only later,
// so they may be set after the component is added.
void FairyTutorialActions::Awake() {
    const Engine::Ref<FairyTutorialActions> self(this);
    const auto execute = [self] {
        if (auto* trigger = self.Get()) trigger->Execute();
    };
    if (HiddenObjectsController* hidden = HiddenObjectsController::Instance())
        subscriptions += hidden->onCongratulationsWindowClose.Subscribe(execute);
    if (PhotoSetsManager* snaps = PhotoSetsManager::Instance())
        subscriptions += snaps->onCongratulationsWindowClose.Subscribe(execute);
}

void FairyTutorialActions::OnDestroy() { subscriptions.Clear(); }

void FairyTutorialActions::Execute() {
    const HiddenObjectsController* hidden = HiddenObjectsController::Instance();
    const PhotoSetsManager* snaps = PhotoSetsManager::Instance();
    const Fairies::FairiesController* fairies = Fairies::FairiesController::Instance();
    // No registry of a kind: the level has none of it.
    const bool hiddenDone = !hidden || hidden->AreAllObjectsFound();
    const bool snapsDone = !snaps || snaps->AreAllSnapsCompleted();
    const bool fairiesDone = !fairies || fairies->AreAllFairiesFound();
    // With the hidden objects done but one snap open, this returns, and the close of a later snap
    // message tries again. A level without fairies counts as done and never opens the step.
    if (!hiddenDone || !snapsDone || fairiesDone) return;
    if (auto* list = Engine::FindObjectOfType<UI::PhotoSets::PhotoSetsListController>(true))
        list->ClosePhotoSetPreviewIfOpen();
    if (TutorialPopUpController* step = popupHelper.Get()) step->Show();
}

void FairyTutorialActions::CenterCameraToNextFairy() {
    const Fairies::FairiesController* fairies = Fairies::FairiesController::Instance();
    Entity* next = fairies ? fairies->GetNextEntityWithNotFoundFairy() : nullptr;
    // With no fairy left, camera and pointer are both left alone; a missing camera still lets the
    // pointer be set up.
    if (!next) return;
    if (CameraInput* camera = CameraInput::Instance()) {
        camera->SetZoom01Value(kFairyZoom, false);
        camera->LookAt(next->transform().position(), kLookAtDuration);
    }
    if (FollowFirstFairy* pointer = followFirstFairy.Get()) pointer->Setup();
}

}  // namespace Game::Tutorials
