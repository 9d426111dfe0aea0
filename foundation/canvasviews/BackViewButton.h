#pragma once
// Steps the views controller back once.
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"

namespace Quellis::CanvasViews {

class BackViewButton : public Engine::Component {
public:
    // The first button on this object or below, taken when created.
    Engine::Ref<Engine::Button> button;

    void Awake() override;
    void OnClick();

private:
    Engine::SubscriptionSet subscriptions_;
};

}  // namespace Quellis::CanvasViews
