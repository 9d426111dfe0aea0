#pragma once
// Opens its step when the hidden objects' congratulation message closes while some snap of
// the level is still to be copied.
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game::Tutorials {

class OnAllHiddenObjectsFoundWindowCloseOpenTutorial : public Engine::Component {
public:
    Engine::Ref<TutorialPopUpController> popupHelper;

    void Awake() override;
    void OnDestroy() override;

    void Execute();

private:
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::Tutorials
