#include "foundation/canvasviews/BaseViewCommand.h"

#include "engine/ui/EventSystem.h"
#include "foundation/canvasviews/ViewsController.h"

namespace Quellis::CanvasViews {

BaseViewCommand::BaseViewCommand(ViewsController* controller) : Controller(controller) {}

void BaseViewCommand::Apply() {
    lastSelected = Engine::EventSystem::Current().currentSelectedGameObject();
    ConcreteApply();
}

void BaseViewCommand::Revert() {
    ConcreteRevert();
    // An object gone since reads as empty, which clears the focus.
    Engine::EventSystem::Current().SetSelectedGameObject(lastSelected.Get());
}

}  // namespace Quellis::CanvasViews
