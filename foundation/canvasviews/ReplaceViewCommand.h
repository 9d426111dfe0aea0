#pragma once
// Shows exactly the views carrying any of the tags and hides the rest; undone by putting
// every view back as it was.
#include <span>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "foundation/canvasviews/BaseViewCommand.h"
#include "foundation/tagging/Tag.h"

namespace Quellis::CanvasViews {

class View;

class ReplaceViewCommand : public BaseViewCommand {
public:
    ReplaceViewCommand(ViewsController* controller, std::span<const Tagging::Tag* const> tags)
        : BaseViewCommand(controller), replacingTags(tags.begin(), tags.end()) {}

    // Each view's visibility when the command was applied, in the controller's order.
    std::vector<std::pair<Engine::Ref<View>, bool>> viewsData;
    std::vector<const Tagging::Tag*> replacingTags;

protected:
    void ConcreteApply() override;
    void ConcreteRevert() override;
};

}  // namespace Quellis::CanvasViews
