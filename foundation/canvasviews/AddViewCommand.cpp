/*
 * Shows or hides the controller's views that carry one tag. Apply and revert make the same walk,
 * skip views that are gone, and do nothing when the controller is gone.
 */
#include "foundation/canvasviews/AddViewCommand.h"

#include "foundation/canvasviews/View.h"
#include "foundation/canvasviews/ViewsController.h"

namespace Quellis::CanvasViews {

void AddViewCommand::ConcreteApply() {
    ViewsController* controller = Controller.Get();
    if (!controller) return;
    // A view already visible ignores Show, so its transition is not restarted.
    for (const auto& ref : controller->Views())
        if (View* view = ref.Get(); view && view->ContainsTag(addedTag)) view->Show();
}

void AddViewCommand::ConcreteRevert() {
    ViewsController* controller = Controller.Get();
    if (!controller) return;
    for (const auto& ref : controller->Views())
        if (View* view = ref.Get(); view && view->ContainsTag(addedTag)) view->Hide();
}

}  // namespace Quellis::CanvasViews
