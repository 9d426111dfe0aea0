/*
 * Switches the set of visible views and can put the former set back. Apply records the visibility
 * of the live views in viewsData, and revert replays that record without needing the controller.
 */
#include "foundation/canvasviews/ReplaceViewCommand.h"

#include "foundation/canvasviews/View.h"
#include "foundation/canvasviews/ViewsController.h"

namespace Quellis::CanvasViews {

void ReplaceViewCommand::ConcreteApply() {
    ViewsController* controller = Controller.Get();
    if (!controller) return;
    viewsData.clear();
    // The record is completed before any view changes, since Show and Hide run listeners that
    // could affect other views.
    for (const auto& ref : controller->Views())
        if (View* view = ref.Get()) viewsData.emplace_back(ref, view->IsVisible());
    for (const auto& ref : controller->Views()) {
        View* view = ref.Get();
        if (!view) continue;
        if (view->ContainsAnyTag(replacingTags))
            view->Show();
        else
            view->Hide();
    }
}

void ReplaceViewCommand::ConcreteRevert() {
    for (const auto& [ref, wasVisible] : viewsData) {
        View* view = ref.Get();
        if (!view) continue;
        if (wasVisible)
            view->Show();
        else
            view->Hide();
    }
}

}  // namespace Quellis::CanvasViews
