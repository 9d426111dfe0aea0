#pragma once
// Debug helper: logs when its object gains and loses the UI focus.
#include "engine/object/Component.h"
#include "engine/ui/PointerEvents.h"

namespace Quellis::CanvasViews {

class DebugSelectable : public Engine::Component, public Engine::ISelectHandler, public Engine::IDeselectHandler {
public:
    void OnSelect() override;
    void OnDeselect() override;
};

}  // namespace Quellis::CanvasViews
