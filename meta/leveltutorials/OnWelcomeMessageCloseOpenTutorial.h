#pragma once
// Opens its step when the first level's welcome message closes.
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "level/tutorials/TutorialsController.h"

namespace Game::Tutorials {

class OnWelcomeMessageCloseOpenTutorial : public Engine::Component {
public:
    // The scene's controller when left empty.
    Engine::Ref<TutorialsController> tutorialsController;
    Engine::Ref<TutorialPopUpController> popupHelper;

    void Awake() override;
    void OnDestroy() override;

    void Execute();

private:
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::Tutorials
