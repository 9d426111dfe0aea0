#pragma once
// Shows the views of one more tag; undone by hiding them, whatever they were before.
#include "foundation/canvasviews/BaseViewCommand.h"
#include "foundation/tagging/Tag.h"

namespace Quellis::CanvasViews {

class AddViewCommand : public BaseViewCommand {
public:
    AddViewCommand(ViewsController* controller, const Tagging::Tag* tag) : BaseViewCommand(controller), addedTag(tag) {}

    const Tagging::Tag* addedTag = nullptr;

protected:
    void ConcreteApply() override;
    void ConcreteRevert() override;
};

}  // namespace Quellis::CanvasViews
