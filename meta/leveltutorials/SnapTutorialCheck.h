#pragma once
// Opens its step when the player puts an item down so that it completes the arrangement of a
// snap still to be copied (the step then shows how to take its photo).
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {
class Entity;
}

namespace Game::Tutorials {

class SnapTutorialCheck : public Engine::Component {
public:
    Engine::Ref<TutorialPopUpController> popupHelper;

    void Awake() override;
    void OnDestroy() override;

    void VerifySnap(Entity& entity);

private:
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::Tutorials
