/*
 * Turns the readings of an action's bindings into started, performed and canceled events. Apply
 * compares each new reading with the stored state, updates that state and then calls Raise, which
 * records the phase and notifies the listeners. The frame stamps left along the way answer the
 * questions about this frame, and Disable ends whatever is under way.
 */
#include "engine/input/InputAction.h"

#include "engine/object/World.h"

namespace Engine {
namespace {

std::int64_t FrameNow() {
    World* w = World::CurrentOrNull();
    return w ? w->clock().frameCount : -1;
}

double TimeNow() {
    World* w = World::CurrentOrNull();
    return w ? w->clock().time : 0.0;
}

}  // namespace

bool InputAction::IsPressed() const {
    if (!enabled_) return false;
    // A button answers from its latched state, so it still counts as held at a strength of 0.4
    // with a press point of 0.5.
    if (type_ == InputActionType::Button) return pressed_;
    return value_.Magnitude() >= pressPoint;
}

bool InputAction::WasPerformedThisFrame() const { return enabled_ && performedFrame_ == FrameNow(); }
// Press and release have separate stamps, so a quick tap within one frame answers true to both.
bool InputAction::WasPressedThisFrame() const { return enabled_ && pressedFrame_ == FrameNow(); }
bool InputAction::WasReleasedThisFrame() const { return enabled_ && releasedFrame_ == FrameNow(); }

void InputAction::Disable() {
    if (!enabled_) return;
    // Whoever was following the action hears that it stopped.
    const bool inProgress =
        phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed || pressed_ || value_ != Vec2{};
    // Cleared before the notice, so listeners read zero, while enabled_ drops only after it.
    // inProgress had to be worked out first from the old values.
    value_ = {};
    pressed_ = false;
    if (inProgress) Raise(canceled, InputActionPhase::Canceled, TimeNow(), FrameNow(), 0);
    phase_ = InputActionPhase::Waiting;
    enabled_ = false;
}

void InputAction::Raise(Event<const InputActionContext&>& event, InputActionPhase phase, double time,
                        std::int64_t frame, int deviceId) {
    // Phase, frame stamp and value_ are all set before Invoke, so a listener that queries the
    // action sees the same state as its context.
    phase_ = phase;
    if (phase == InputActionPhase::Performed) performedFrame_ = frame;
    InputActionContext context;
    context.action = this;
    context.phase = phase;
    context.value = value_;
    context.time = time;
    context.deviceId = deviceId;
    event.Invoke(context);
}

void InputAction::Apply(Vec2 value, bool changed, double time, std::int64_t frame, int deviceId) {
    if (!enabled_) return;
    switch (type_) {
        case InputActionType::Button: {
            value_ = value;
            const float strength = value.Magnitude();
            if (!pressed_ && strength >= pressPoint) {
                pressed_ = true;
                pressedFrame_ = frame;
                Raise(started, InputActionPhase::Started, time, frame, deviceId);
                if (press_ == PressBehavior::PressOnly)
                    Raise(performed, InputActionPhase::Performed, time, frame, deviceId);
            } else if (pressed_ && strength < pressPoint * 0.75f) {
                pressed_ = false;
                releasedFrame_ = frame;
                if (press_ == PressBehavior::PressOnly)
                    Raise(canceled, InputActionPhase::Canceled, time, frame, deviceId);
                else
                    Raise(performed, InputActionPhase::Performed, time, frame, deviceId);
                phase_ = InputActionPhase::Waiting;
            }
            break;
        }
        case InputActionType::Value: {
            // Bindings are read again after each input event, so an unchanged value must stay
            // silent. Readings of 0.3, 0.7, 0 give started and performed, then performed, then
            // canceled.
            if (value == value_) return;
            const bool wasZero = value_ == Vec2{};
            value_ = value;
            if (value == Vec2{}) {
                if (!wasZero) Raise(canceled, InputActionPhase::Canceled, time, frame, deviceId);
                phase_ = InputActionPhase::Waiting;
            } else {
                if (wasZero) Raise(started, InputActionPhase::Started, time, frame, deviceId);
                Raise(performed, InputActionPhase::Performed, time, frame, deviceId);
            }
            break;
        }
        case InputActionType::PassThrough: {
            // An event on unrelated controls must not replace the value of the binding that
            // changed last.
            if (!changed || value == value_) return;
            value_ = value;
            Raise(performed, InputActionPhase::Performed, time, frame, deviceId);
            break;
        }
    }
}

}  // namespace Engine
