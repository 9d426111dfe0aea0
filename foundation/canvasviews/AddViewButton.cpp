/*
 * Turns a button click into a request to add views. Awake finds the button and subscribes OnClick,
 * which passes the selected tags to the current views controller. A missing button or controller
 * is logged as an error and nothing else happens.
 */
#include "foundation/canvasviews/AddViewButton.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "foundation/canvasviews/ViewsController.h"

namespace Quellis::CanvasViews {

void AddViewButton::Awake() {
    button = GetComponentInChildren<Engine::Button>();
    Engine::Button* own = button.Get();
    if (!own) {
        Engine::Log::Error("A view button needs a button on its object or below", GetName());
        return;
    }
    // The handler holds a Ref, so a click after this component is gone does nothing.
    Engine::Ref<AddViewButton> self(this);
    subscriptions_ += own->onClick.Subscribe([self] {
        if (auto* me = self.Get()) me->OnClick();
    });
}

void AddViewButton::OnClick() {
    ViewsController* controller = ViewsController::Instance();
    if (!controller) {
        Engine::Log::Error("There is no views controller to switch views with", GetName());
        return;
    }
    controller->AddView(tagSet.SelectedTags());
}

}  // namespace Quellis::CanvasViews
