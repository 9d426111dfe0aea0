#pragma once
// The step that teaches lifting items: it opens once, at the first completion of a hidden
// object after which `amountOfHiddenObjectsToShowUp` hidden items have been found, and closes
// as soon as the player puts an item down (or presses its button, Complete).
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {
class Entity;
}

namespace Game::Tutorials {

class MoveObjectsTutorial : public Engine::Component {
public:
    int amountOfHiddenObjectsToShowUp = 0;
    Engine::Ref<TutorialPopUpController> popup;

    void Awake() override;
    void OnDestroy() override;

    // Closes the step; bound to the step's button.
    void Complete();
    bool Showed() const { return showed; }

private:
    void OnFound();
    void OnMovedAndReleased();

    bool showed = false;
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::Tutorials
