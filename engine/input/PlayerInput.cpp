/*
 * Keeps a player's action set registered with the input system while the component is enabled, and
 * decides which control scheme and devices the player is using. Enabling with a set picks a scheme
 * from the devices present if there is none yet. Later the system reports used devices to
 * OnDeviceUsed, which may hand a new scheme and device list to SwitchCurrentControlScheme. Devices
 * are kept as ids, so they are looked up again whenever needed.
 */
#include "engine/input/PlayerInput.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"

namespace Engine {

// The scheme, the devices and the registration are not copied: the copy picks its own when it is
// enabled.
PlayerInput::PlayerInput(const PlayerInput& other)
    : Component(other),
      defaultControlScheme(other.defaultControlScheme),
      autoSwitch(other.autoSwitch),
      actions_(other.actions_ ? other.actions_->Clone() : nullptr) {}

void PlayerInput::SetActions(std::shared_ptr<InputActionSet> set) {
    // The old set is unregistered while actions_ still points at it. Find, unlike Current, does
    // not create an input system just to leave it.
    if (registered_ && actions_)
        if (InputSystem* system = InputSystem::Find()) system->Unregister(actions_.get());
    registered_ = false;
    actions_ = std::move(set);
    if (live_ && actions_) {
        InputSystem::Current().Register(actions_, this);
        registered_ = true;
        if (scheme_.empty()) PickInitialScheme();
    }
}

std::shared_ptr<InputAction> PlayerInput::FindAction(const std::string& name) const {
    return actions_ ? actions_->FindAction(name) : nullptr;
}

void PlayerInput::OnEnable() {
    live_ = true;
    if (!actions_) return;
    InputSystem::Current().Register(actions_, this);
    registered_ = true;
    if (scheme_.empty()) PickInitialScheme();
}

// Scheme and devices are kept, so enabling again resumes with them.
void PlayerInput::OnDisable() {
    live_ = false;
    if (!registered_ || !actions_) return;
    if (InputSystem* system = InputSystem::Find()) system->Unregister(actions_.get());
    registered_ = false;
}

void PlayerInput::PickInitialScheme() {
    if (!actions_) return;
    InputSystem& system = InputSystem::Current();
    const InputControlScheme* chosen = nullptr;
    if (!defaultControlScheme.empty()) {
        chosen = actions_->FindScheme(defaultControlScheme);
        if (!chosen) Log::Warning("The action set has no control scheme named " + defaultControlScheme, GetName());
    }
    // A scheme is complete when each kind it lists has an accepted device; one that lists no kinds
    // passes too. If nothing fits, scheme_ stays empty and the next enable tries again.
    if (!chosen)
        for (const auto& s : actions_->controlSchemes()) {
            const bool complete = std::all_of(s.devices.begin(), s.devices.end(), [&](InputDeviceKind kind) {
                for (const auto& d : system.devices())
                    if (s.Accepts(d) && d.kind == kind) return true;
                return false;
            });
            if (complete) {
                chosen = &s;
                break;
            }
        }
    if (!chosen) return;
    scheme_ = chosen->name;
    devices_.clear();
    for (InputDeviceKind kind : chosen->devices)
        for (const auto& d : system.devices())
            if (d.kind == kind && chosen->Accepts(d)) {
                devices_.push_back(d.id);
                break;
            }
}

bool PlayerInput::SwitchCurrentControlScheme(const std::string& scheme, std::vector<int> devices) {
    if (!scheme.empty() && (!actions_ || !actions_->FindScheme(scheme))) {
        Log::Warning("The action set has no control scheme named " + scheme, GetName());
        return false;
    }
    scheme_ = scheme;
    devices_.clear();
    // Repeats are dropped and the order is kept: 3, 5, 3 becomes 3, 5.
    for (int id : devices)
        if (std::find(devices_.begin(), devices_.end(), id) == devices_.end()) devices_.push_back(id);
    onControlsChanged.Invoke(*this);
    return true;
}

void PlayerInput::OnDeviceUsed(const InputDevice& device) {
    if (!autoSwitch || !actions_ || device.kind == InputDeviceKind::VirtualMouse) return;
    const bool paired = std::find(devices_.begin(), devices_.end(), device.id) != devices_.end();
    const InputControlScheme* current = actions_->FindScheme(scheme_);
    // A second pad of the current scheme is not paired, so it passes this test and takes the first
    // pad's place.
    if (paired && current && current->Accepts(device)) return;
    const InputControlScheme* next = actions_->SchemeFor(device);
    if (!next) return;
    InputSystem* system = InputSystem::Find();
    if (!system) return;
    std::vector<int> devices;
    for (InputDeviceKind kind : next->devices) {
        if (kind == device.kind) {
            devices.push_back(device.id);
            continue;
        }
        for (const auto& d : system->devices())
            if (d.kind == kind && next->Accepts(d)) {
                devices.push_back(d.id);
                break;
            }
    }
    // A virtual pointer handed to this player stays with it.
    for (int id : devices_)
        if (const InputDevice* d = system->FindDevice(id); d && d->kind == InputDeviceKind::VirtualMouse)
            devices.push_back(id);
    SwitchCurrentControlScheme(next->name, std::move(devices));
}

// The scheme stays as it is and no notice is raised.
void PlayerInput::OnDeviceRemoved(int deviceId) { std::erase(devices_, deviceId); }

}  // namespace Engine
