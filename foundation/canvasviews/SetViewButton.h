#pragma once
// Shows exactly the views of its tags.
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/tagging/TagSet.h"

namespace Quellis::CanvasViews {

class SetViewButton : public Engine::Component {
public:
    Tagging::TagSet tagSet;
    // The first button on this object or below, taken when created.
    Engine::Ref<Engine::Button> button;

    void Awake() override;
    void OnClick();

private:
    Engine::SubscriptionSet subscriptions_;
};

}  // namespace Quellis::CanvasViews
