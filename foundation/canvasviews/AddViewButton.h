#pragma once
// Shows the views of its tags on top of what is shown (one step back per tag).
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "foundation/tagging/TagSet.h"

namespace Quellis::CanvasViews {

class AddViewButton : public Engine::Component {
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
