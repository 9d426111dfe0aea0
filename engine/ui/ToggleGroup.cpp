/*
 * Keeps a list of toggles and switches the others off when one goes on. Queries go through
 * Members, which skips toggles that are gone, disabled or now pointing at another group. Switching
 * a toggle off calls its own setter, which asks this group whether another is on, so the toggle
 * that stays must be on first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->group.Get() == this && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Members())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Switching off is allowed during the loop, otherwise the last toggle would turn itself back
    // on.
    allowSwitchOff = true;
    for (Toggle* t : Members()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Entries whose toggle is gone are dropped here, and a toggle already listed keeps its place.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r.Get(); });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(toggles_, Ref<Toggle>(&toggle)); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* t : Members()) {
        if (t == &toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> members = Members();
    if (!allowSwitchOff && !members.empty() && !AnyTogglesOn()) members.front()->SetIsOn(true);
    const std::vector<Toggle*> on = ActiveToggles();
    // The first toggle on wins: with B and C on, the loop starts at index 1 and switches only C
    // off.
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

void ToggleGroup::OnEnable() {
    if (IsStarted()) EnsureValidState();
}

void ToggleGroup::Start() { EnsureValidState(); }

}  // namespace Engine
