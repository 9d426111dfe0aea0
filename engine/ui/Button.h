#pragma once
// A clickable control: click listeners, an interactable switch and a programmatic click.
// Clicks come from a pointer pressed and released over the same button, and from submit
// (Return, gamepad A) while it is selected.
#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    // Presses the button as a pointer click would: only while interactable and active.
    void Click();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
};

}  // namespace Engine
