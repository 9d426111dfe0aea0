#pragma once
// A player's hold on the input: an action set of its own, the control scheme being played
// and the devices that go with it. With autoSwitch on, using a device of another scheme
// (a key, a pad button, a finger) switches to that scheme before the event reaches the
// actions, and onControlsChanged is raised. Virtual mice never switch the scheme; once in
// the device list they stay there across switches.
//
// Copies (templates) get their own copy of the action set.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/input/InputActionSet.h"

namespace Engine {

struct InputDevice;

class PlayerInput : public Component {
public:
    PlayerInput() = default;
    PlayerInput(const PlayerInput& other);

    const std::shared_ptr<InputActionSet>& actions() const { return actions_; }
    // Takes the set (listened to while the component is enabled).
    void SetActions(std::shared_ptr<InputActionSet> set);
    std::shared_ptr<InputAction> FindAction(const std::string& name) const;

    // Scheme chosen when enabled; empty: the first scheme whose devices are all present.
    std::string defaultControlScheme;
    bool autoSwitch = true;

    const std::string& currentControlScheme() const { return scheme_; }
    const std::vector<int>& devices() const { return devices_; }
    // False (and a warning) for a scheme the set does not have; an empty name is allowed.
    bool SwitchCurrentControlScheme(const std::string& scheme, std::vector<int> devices);

    Event<PlayerInput&> onControlsChanged;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class InputSystem;
    void OnDeviceUsed(const InputDevice& device);
    void OnDeviceRemoved(int deviceId);
    void PickInitialScheme();

    std::shared_ptr<InputActionSet> actions_;
    std::string scheme_;
    std::vector<int> devices_;
    bool registered_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
};

}  // namespace Engine
