#pragma once
// A player's actions and the control schemes they are played with. Sets are shared by
// pointer: the input system keeps a weak reference to each enabled set and re-reads its
// actions as input arrives. A set copied for another player (Clone) has its own state and
// no listeners.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"

namespace Engine {

// A way of playing: the device kinds it needs. A pad scheme may ask for one layout.
struct InputControlScheme {
    std::string name;
    std::vector<InputDeviceKind> devices;
    bool anyLayout = true;
    GamepadLayout layout = GamepadLayout::Generic;

    bool Accepts(const InputDevice& device) const;
};

class InputActionSet {
public:
    InputActionSet() = default;
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    // Adds an action (a name already used gives the existing one back, unchanged).
    InputAction& AddAction(std::string name, InputActionType type, PressBehavior press = PressBehavior::PressOnly);
    // Null when there is no action of that name.
    std::shared_ptr<InputAction> FindAction(const std::string& name) const;
    const std::vector<std::shared_ptr<InputAction>>& actions() const { return actions_; }

    void AddControlScheme(InputControlScheme scheme) { schemes_.push_back(std::move(scheme)); }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    // The first scheme that takes the device; null when none does.
    const InputControlScheme* SchemeFor(const InputDevice& device) const;
    const InputControlScheme* FindScheme(const std::string& name) const;

    // The set as a whole: a disabled set is skipped by the input system.
    bool enabled() const { return enabled_; }
    void Enable();
    void Disable();

    // Same actions, bindings and schemes, fresh state, no listeners.
    std::shared_ptr<InputActionSet> Clone() const;

private:
    std::vector<std::shared_ptr<InputAction>> actions_;
    std::vector<InputControlScheme> schemes_;
    bool enabled_ = true;
};

}  // namespace Engine
