#pragma once
// Opens its step when a card of the snap list is pressed (its big preview opens).
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "level/snaplist/PhotoSetsListController.h"

namespace Game::Tutorials {

class OnMiniSnapPressedOpenTutorial : public Engine::Component {
public:
    Engine::Ref<TutorialPopUpController> popupHelper;
    // The scene's first snap list when left empty.
    Engine::Ref<UI::PhotoSets::PhotoSetsListController> photoSetsListController;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionSet subscriptions;
};

}  // namespace Game::Tutorials
