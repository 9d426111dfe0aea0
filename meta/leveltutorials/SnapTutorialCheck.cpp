/*
 * Hands each item the player puts down to the snap registry and asks the step to show if that
 * placement completes a snap.
 */
#include "meta/leveltutorials/SnapTutorialCheck.h"

#include "level/snaps/PhotoSetsManager.h"
#include "world/grabbing/Grabber.h"

namespace Game::Tutorials {

void SnapTutorialCheck::Awake() {
    if (Grabber* grabber = Grabber::Instance())
        subscriptions += grabber->onMovedAndReleased.Subscribe([self = Engine::Ref(this)](Entity& entity) {
            if (auto* trigger = self.Get()) trigger->VerifySnap(entity);
        });
}

void SnapTutorialCheck::OnDestroy() { subscriptions.Clear(); }

void SnapTutorialCheck::VerifySnap(Entity& entity) {
    auto* snaps = ThumbnailCreatorUtilities::PhotoSetsManager::Instance();
    // Nothing is remembered between drops, so each one that completes a snap asks the step again.
    if (!snaps || !snaps->CheckIfPlacingEntityCompletesSnap(entity)) return;
    if (TutorialPopUpController* step = popupHelper.Get()) step->Show();
}

}  // namespace Game::Tutorials
