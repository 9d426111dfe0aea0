#pragma once
// The fairies step of a level tutorial: it opens when the last congratulation message of the
// hidden objects or the snaps closes and only fairies remain (the snap preview closed first),
// and its button turns the camera to the next fairy's item, which the pointer then highlights.
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "meta/leveltutorials/FollowFirstFairy.h"

namespace Game::Tutorials {

class FairyTutorialActions : public Engine::Component {
public:
    // The camera's zoom while it turns to the fairy, and the time the turn takes.
    static constexpr float kFairyZoom = 0.5f;
    static constexpr float kLookAtDuration = 0.5f;

    Engine::Ref<TutorialPopUpController> popupHelper;
    Engine::Ref<FollowFirstFairy> followFirstFairy;

    void Awake() override;
    void OnDestroy() override;

    void Execute();
    // Bound to the step's button.
    void CenterCameraToNextFairy();

private:
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::Tutorials
