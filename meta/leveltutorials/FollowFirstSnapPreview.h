#pragma once
// The tutorial's highlight on the first card of the snap list: in the late pass of each frame,
// while the list shows a card, this object stands where the first card is.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "level/snaplist/PhotoSetsListController.h"

namespace Game::Tutorials {

class FollowFirstSnapPreview : public Engine::Component {
public:
    Engine::Ref<UI::PhotoSets::PhotoSetsListController> snapList;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace Game::Tutorials
