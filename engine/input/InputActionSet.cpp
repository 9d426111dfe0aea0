/*
 * Keeps the actions and control schemes of one player and looks them up by linear search, the
 * first match winning. Enabling or disabling the set passes through to each action, and Clone
 * rebuilds the set through AddAction so that no listeners or held values carry over.
 */
#include "engine/input/InputActionSet.h"

#include <algorithm>

namespace Engine {

bool InputControlScheme::Accepts(const InputDevice& device) const {
    if (std::find(devices.begin(), devices.end(), device.kind) == devices.end()) return false;
    return device.kind != InputDeviceKind::Gamepad || anyLayout || device.layout == layout;
}

InputAction& InputActionSet::AddAction(std::string name, InputActionType type, PressBehavior press) {
    if (auto existing = FindAction(name)) return *existing;
    actions_.push_back(std::make_shared<InputAction>(std::move(name), type, press));
    // The action lives behind a shared pointer, so this reference survives later additions to the
    // list.
    return *actions_.back();
}

std::shared_ptr<InputAction> InputActionSet::FindAction(const std::string& name) const {
    for (const auto& a : actions_)
        if (a->name() == name) return a;
    return nullptr;
}

const InputControlScheme* InputActionSet::SchemeFor(const InputDevice& device) const {
    for (const auto& s : schemes_)
        if (s.Accepts(device)) return &s;
    return nullptr;
}

const InputControlScheme* InputActionSet::FindScheme(const std::string& name) const {
    for (const auto& s : schemes_)
        if (s.name == name) return &s;
    return nullptr;
}

void InputActionSet::Enable() {
    enabled_ = true;
    // This also turns on actions that had been disabled one by one.
    for (const auto& a : actions_) a->Enable();
}

void InputActionSet::Disable() {
    for (const auto& a : actions_) a->Disable();
    enabled_ = false;
}

std::shared_ptr<InputActionSet> InputActionSet::Clone() const {
    auto copy = std::make_shared<InputActionSet>();
    for (const auto& a : actions_) {
        InputAction& c = copy->AddAction(a->name(), a->type(), a->pressBehavior());
        for (const auto& b : a->bindings()) c.AddBinding(b);
        c.pressPoint = a->pressPoint;
        if (!a->enabled()) c.Disable();
    }
    copy->schemes_ = schemes_;
    // Copied directly, since calling Enable would switch the individually disabled actions back
    // on.
    copy->enabled_ = enabled_;
    return copy;
}

}  // namespace Engine
