/*
 * Holds an on/off value and keeps it consistent with an optional group. Clicks and submits reach
 * Set through Flip, and Set stores the value, lets the group react, then updates the check mark
 * and raises the event. registeredWith_ records the group that was last joined, because the public
 * group field can be changed without any call.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = registeredWith_.Get(); old && old != g) old->UnregisterToggle(*this);
    registeredWith_ = nullptr;
    group = g;
    if (!g || !isActiveAndEnabled()) return;
    g->RegisterToggle(*this);
    registeredWith_ = g;
    if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
}

void Toggle::Set(bool on, bool notify) {
    if (group.Get() != registeredWith_.Get() && isActiveAndEnabled()) {
        // The field was changed directly: follow it (quietly, the value is handled below).
        if (ToggleGroup* old = registeredWith_.Get()) old->UnregisterToggle(*this);
        registeredWith_ = group;
        if (ToggleGroup* g = group.Get()) g->RegisterToggle(*this);
    }
    if (isOn_ == on) return;
    const bool was = isOn_;
    // The value is stored before the group is told: the other toggles, when switched off, ask the
    // group whether one is still on and must find this one.
    isOn_ = on;
    ToggleGroup* g = group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Example: the only toggle on is set off and the group forbids that. AnyTogglesOn finds
        // none, the value returns to true, and no event follows because was is also true.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowCheckMark();
    if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::Flip() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowCheckMark() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != 0) return;
    Flip();
}

void Toggle::OnSubmit() { Flip(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(*this);
        registeredWith_ = g;
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
    }
    ShowCheckMark();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = registeredWith_.Get()) g->UnregisterToggle(*this);
    registeredWith_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::Start() { ShowCheckMark(); }

}  // namespace Engine
