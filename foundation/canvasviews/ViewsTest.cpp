/*
 * Forwards three manual actions to the current views controller; when there is none, the shared
 * lookup logs an error under the asking component's name and the action is dropped.
 */
#include "foundation/canvasviews/ViewsTest.h"

#include "engine/base/Log.h"
#include "foundation/canvasviews/ViewsController.h"

namespace Quellis::CanvasViews {

namespace {
ViewsController* ControllerFor(const Engine::Component& asker) {
    ViewsController* controller = ViewsController::Instance();
    if (!controller) Engine::Log::Error("There is no views controller to test", asker.GetName());
    return controller;
}
}  // namespace

void ViewsTest::Replace() {
    if (ViewsController* controller = ControllerFor(*this)) controller->ReplaceView(tagSet.SelectedTags());
}

void ViewsTest::Add() {
    const auto& tags = tagSet.Tags();
    // Returns before the controller lookup, so an unusable set logs nothing even when no
    // controller exists.
    if (tags.empty() || !tags.front()) return;
    if (ViewsController* controller = ControllerFor(*this)) controller->AddView(tags.front().Get());
}

void ViewsTest::Back() {
    if (ViewsController* controller = ControllerFor(*this)) controller->Back();
}

}  // namespace Quellis::CanvasViews
