/*
 * Funnels pointer clicks and submits through one check into the click event.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Click() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    // Other pointer buttons are ignored.
    if (data.button != 0) return;
    Click();
}

void Button::OnSubmit() { Click(); }

}  // namespace Engine
