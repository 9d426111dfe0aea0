#pragma once
// Opens its step once, at the first completion of a hidden object after which at least
// `amount` hidden items in all have been found.
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game::Tutorials {

class OnAmountOfHiddenObjectsFoundOpenTutorial : public Engine::Component {
public:
    int amount = 1;
    Engine::Ref<TutorialPopUpController> popupHelper;

    void Awake() override;
    void OnDestroy() override;

    void Execute();
    bool Executed() const { return executed; }

private:
    bool executed = false;
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::Tutorials
