#pragma once
// One undoable change of which views are shown. Applying remembers the UI focus; reverting
// undoes the change and gives the focus back.
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"

namespace Quellis::CanvasViews {

class ViewsController;

class BaseViewCommand {
public:
    explicit BaseViewCommand(ViewsController* controller);
    virtual ~BaseViewCommand() = default;
    BaseViewCommand(const BaseViewCommand&) = delete;
    BaseViewCommand& operator=(const BaseViewCommand&) = delete;

    Engine::Ref<ViewsController> Controller;
    // The object that had the UI focus when the command was applied.
    Engine::Ref<Engine::GameObject> lastSelected;

    void Apply();
    void Revert();

protected:
    virtual void ConcreteApply() = 0;
    virtual void ConcreteRevert() = 0;
};

}  // namespace Quellis::CanvasViews
