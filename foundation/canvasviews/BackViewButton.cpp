/*
 * Turns a button click into one step back. Awake finds the button and subscribes OnClick, which
 * calls Back on the current views controller. A missing button or controller is logged as an error
 * and nothing else happens.
 */
#include "foundation/canvasviews/BackViewButton.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "foundation/canvasviews/ViewsController.h"

namespace Quellis::CanvasViews {

void BackViewButton::Awake() {
    button = GetComponentInChildren<Engine::Button>();
    Engine::Button* own = button.Get();
    if (!own) {
        Engine::Log::Error("A view button needs a button on its object or below", GetName());
        return;
    }
    // The handler holds a Ref, so a click after this component is gone does nothing.
    Engine::Ref<BackViewButton> self(this);
    subscriptions_ += own->onClick.Subscribe([self] {
        if (auto* me = self.Get()) me->OnClick();
    });
}

void BackViewButton::OnClick() {
    ViewsController* controller = ViewsController::Instance();
    if (!controller) {
        Engine::Log::Error("There is no views controller to step back with", GetName());
        return;
    }
    controller->Back();
}

}  // namespace Quellis::CanvasViews
