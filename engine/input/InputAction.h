#pragma once
// A named action fed by bindings. The input system re-reads an action's bindings after every
// input event it processes (during the frame's input step), so a press and a release that
// arrive in one frame are both seen, in order.
//
// Kinds:
//   Button      - pressed when the strongest binding reaches pressPoint, released below 3/4
//                 of it. PressOnly: started + performed on press, cancelled on release.
//                 ReleaseOnly: started on press, performed on release.
//   Value       - performed whenever the value changes while it is not zero (the strongest
//                 binding wins); cancelled when it returns to zero.
//   PassThrough - performed on every change of the value, zero included; the value is the
//                 one of the binding that changed last (positions of several pointers).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/input/InputBinding.h"

namespace Engine {

enum class InputActionType { Button, Value, PassThrough };
enum class PressBehavior { PressOnly, ReleaseOnly };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputAction;

struct InputActionContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vec2 value;
    double time = 0;   // game time of the notice
    int deviceId = 0;  // the device whose event caused it (0 when none, e.g. a frame reset)

    float ReadFloat() const { return value.x; }
    Vec2 ReadVec2() const { return value; }
};

class InputAction {
public:
    using Callback = std::function<void(const InputActionContext&)>;

    InputAction() = default;
    InputAction(std::string name, InputActionType type, PressBehavior press = PressBehavior::PressOnly)
        : name_(std::move(name)), type_(type), press_(press) {}

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    PressBehavior pressBehavior() const { return press_; }

    InputAction& AddBinding(InputBinding binding) {
        bindings_.push_back(std::move(binding));
        return *this;
    }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    void ClearBindings() { bindings_.clear(); }

    // Actions start enabled; a disabled action keeps quiet and reads zero.
    bool enabled() const { return enabled_; }
    void Enable() { enabled_ = true; }
    void Disable();

    Vec2 ReadValue() const { return value_; }
    float ReadFloat() const { return value_.x; }
    // The value's strength reaches the press point (buttons: held).
    bool IsPressed() const;
    InputActionPhase phase() const { return enabled_ ? phase_ : InputActionPhase::Disabled; }
    bool WasPerformedThisFrame() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

    float pressPoint = 0.5f;

    Event<const InputActionContext&> started;
    Event<const InputActionContext&> performed;
    Event<const InputActionContext&> canceled;

private:
    friend class InputSystem;
    // Takes the bindings' new reading. changed: whether the event touched this action's
    // controls (pass-through actions only report then).
    void Apply(Vec2 value, bool changed, double time, std::int64_t frame, int deviceId);
    void Raise(Event<const InputActionContext&>& event, InputActionPhase phase, double time, std::int64_t frame,
               int deviceId);

    std::string name_;
    InputActionType type_ = InputActionType::Button;
    PressBehavior press_ = PressBehavior::PressOnly;
    std::vector<InputBinding> bindings_;
    bool enabled_ = true;

    Vec2 value_;
    bool pressed_ = false;
    InputActionPhase phase_ = InputActionPhase::Waiting;
    std::int64_t performedFrame_ = -1, pressedFrame_ = -1, releasedFrame_ = -1;
};

}  // namespace Engine
