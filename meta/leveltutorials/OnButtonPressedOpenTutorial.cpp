/*
 * Subscribes to a button's click on enable and unsubscribes on disable, asking the step to show at
 * each click.
 */
#include "meta/leveltutorials/OnButtonPressedOpenTutorial.h"

namespace Game::Tutorials {

void OnButtonPressedOpenTutorial::OnEnable() {
    Engine::Button* target = button.Get();
    if (!target) return;
    // Kept apart from `button`, which may be reassigned meanwhile; the id must go back to the
    // button that issued it.
    subscribedTo = target;
    clickSubscription = target->onClick.Subscribe(*this, [this] {
        if (TutorialPopUpController* step = popupHelper.Get()) step->Show();
    });
}

void OnButtonPressedOpenTutorial::OnDisable() {
    if (Engine::Button* target = subscribedTo.Get()) target->onClick.Remove(clickSubscription);
    subscribedTo.Reset();
    clickSubscription = 0;
}

}  // namespace Game::Tutorials
