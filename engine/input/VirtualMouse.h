#pragma once
// A pointer moved by a gamepad: the stick moves it across the screen at CursorSpeed() pixels
// a second (on unscaled time, so it also moves while the game is paused) and the pad's
// buttons press its buttons. While enabled it is a device of the input system named
// "VirtualMouse", and it reaches every pointer binding like the system mouse does.
#include "engine/object/Component.h"
#include "engine/base/Math.h"
#include "engine/input/InputDevice.h"

namespace Engine {

class InputSystem;

class VirtualMouse : public Component {
public:
    static constexpr const char* kDeviceName = "VirtualMouse";

    float cursorSpeed = 800;  // pixels per second at a full stick
    GamepadStick stick = GamepadStick::Left;
    GamepadButton leftButton = GamepadButton::Confirm;
    GamepadButton rightButton = GamepadButton::West;

    // The speed used this frame; subclasses tie it to a setting.
    virtual float CursorSpeed() const { return cursorSpeed; }

    Vec2 position() const { return position_; }
    // Places the pointer (kept on the screen); the input system hears of it in its next step.
    void SetPosition(Vec2 screenPoint);
    int deviceId() const { return deviceId_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class InputSystem;
    void Drive(InputSystem& system, float dt);

    Vec2 position_{-1, -1};  // negative: the middle of the screen when first enabled
    bool placed_ = false;
    int deviceId_ = 0;
};

}  // namespace Engine
