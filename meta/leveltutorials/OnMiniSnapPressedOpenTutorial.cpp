/*
 * Finds the snap list in Start, unless one was assigned, and asks the step to show at every card
 * press.
 */
#include "meta/leveltutorials/OnMiniSnapPressedOpenTutorial.h"

#include "engine/object/World.h"

namespace Game::Tutorials {

void OnMiniSnapPressedOpenTutorial::Start() {
    using UI::PhotoSets::PhotoSetsListController;
    if (!photoSetsListController) photoSetsListController = Engine::FindObjectOfType<PhotoSetsListController>(true);
    // The subscription is made only here, so a list assigned after Start is not heard.
    if (PhotoSetsListController* list = photoSetsListController.Get())
        subscriptions += list->onMiniSnapPressed.Subscribe([self = Engine::Ref(this)] {
            if (auto* trigger = self.Get())
                if (TutorialPopUpController* step = trigger->popupHelper.Get()) step->Show();
        });
}

void OnMiniSnapPressedOpenTutorial::OnDestroy() { subscriptions.Clear(); }

}  // namespace Game::Tutorials
