/*
 * Ties the pause action to the settings view for as long as the component lives. Awake registers
 * Toggle with the input controller and keeps the returned handle, Toggle chooses between stepping
 * back and bringing the view up, and OnDestroy uses the handle to take the callback out again.
 */
#include "core/widgets/SettingsMenuController.h"

#include <vector>

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "foundation/canvasviews/ViewsController.h"

namespace Game {

namespace {
InputController* FindInput() { return Global::IsReady() ? Global::Get<InputController>() : nullptr; }
}  // namespace

void SettingsMenuController::Awake() {
    if (InputController* input = FindInput())
        pauseCallback = input->AddOnPerformedCallback(kPauseAction, [this] { Toggle(); }, this);
}

void SettingsMenuController::OnDestroy() {
    // Zero means Awake registered nothing, for instance because Global was not ready then.
    if (pauseCallback == 0) return;
    if (InputController* input = FindInput()) input->RemoveOnPerformedCallback(kPauseAction, pauseCallback);
    pauseCallback = 0;
}

void SettingsMenuController::Toggle() {
    using Quellis::CanvasViews::ViewsController;
    Quellis::CanvasViews::View* settings = view.Get();
    ViewsController* views = ViewsController::Instance();
    if (!settings || !views) {
        Engine::Log::Error("Settings toggle: no settings view or no views controller in the scene");
        return;
    }
    if (settings->IsVisible()) {
        views->Back();
        return;
    }
    // The view is requested through its tags, so the controller is handed the whole set the view
    // carries.
    std::vector<const Quellis::Tagging::Tag*> tags;
    if (auto* taggable = settings->taggable())
        for (const auto* tag : taggable->Tags()) tags.push_back(tag);
    views->ReplaceView(tags);
}

}  // namespace Game
