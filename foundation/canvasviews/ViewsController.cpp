/*
 * Turns each tag request into a command that is stacked and applied at once; Back takes the newest
 * one off and reverts it. The view list is gathered in Awake, before Start sends the start tags
 * down the same path.
 */
#include "foundation/canvasviews/ViewsController.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "foundation/canvasviews/AddViewCommand.h"
#include "foundation/canvasviews/ReplaceViewCommand.h"
#include "foundation/canvasviews/View.h"

namespace Quellis::CanvasViews {

ViewsController* ViewsController::Instance() {
    if (!instance_ && Engine::World::CurrentOrNull()) instance_ = Engine::FindObjectOfType<ViewsController>();
    return instance_.Get();
}

void ViewsController::Awake() {
    instance_ = this;
    views_.clear();
    for (View* view : gameObject().GetComponentsInChildren<View>(true)) views_.emplace_back(view);
}

void ViewsController::Start() {
    if (useStartTags) ReplaceView(startTags.SelectedTags());
}

void ViewsController::Run(std::unique_ptr<BaseViewCommand> command) {
    // Taken before the move empties the unique_ptr. The push comes first, so the command is
    // already on the stack while it applies.
    BaseViewCommand* raw = command.get();
    viewCommands_.Push(std::move(command));
    raw->Apply();
}

void ViewsController::ReplaceView(std::span<const Tagging::Tag* const> tags) {
    Run(std::make_unique<ReplaceViewCommand>(this, tags));
}

void ViewsController::AddView(const Tagging::Tag* tag) { Run(std::make_unique<AddViewCommand>(this, tag)); }

void ViewsController::AddView(std::span<const Tagging::Tag* const> tags) {
    for (const Tagging::Tag* tag : tags) AddView(tag);
}

void ViewsController::Back() {
    // The command leaves the stack before it reverts and is destroyed afterwards, so there is no
    // redo.
    if (auto command = viewCommands_.Pop()) command->Revert();
}

}  // namespace Quellis::CanvasViews
