#pragma once
// What the input system knows of a device: its kind, names and, for gamepads, the layout of
// the face buttons. The keyboard, the mouse and the touch screen are always there; gamepads
// come and go with SDL's controller notices, virtual mice with their components.
#include <cstdint>
#include <string>

namespace Engine {

enum class InputDeviceKind { Keyboard, Mouse, Touchscreen, Gamepad, VirtualMouse };

// Generic pads confirm with the bottom face button; Nintendo pads with the right one.
enum class GamepadLayout { Generic, Switch };

// Face buttons by position, so a binding means the same place on every pad; Confirm and
// Cancel follow the pad's layout (South / East on generic pads, East / South on Switch pads).
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Select,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Confirm,
    Cancel,
};
constexpr int kGamepadPhysicalButtons = 15;  // South .. DpadRight

// Sticks are -1..1 with y up; triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int kGamepadAxes = 6;

enum class GamepadStick { Left, Right };

struct InputDevice {
    int id = 0;
    InputDeviceKind kind = InputDeviceKind::Keyboard;
    std::string name;         // "Keyboard", "Mouse", the pad's name, "VirtualMouse"
    std::string displayName;  // for people
    std::string path;         // "/Keyboard", "/Gamepad1", ...
    GamepadLayout layout = GamepadLayout::Generic;
    std::int32_t sdlInstance = -1;  // the controller's joystick instance id (gamepads)
    bool isVirtual = false;         // made by the game, not by a driver
};

// The positional button that confirms (or cancels) on a pad of this layout.
inline GamepadButton ResolveGamepadButton(GamepadButton button, GamepadLayout layout) {
    if (button == GamepadButton::Confirm)
        return layout == GamepadLayout::Switch ? GamepadButton::East : GamepadButton::South;
    if (button == GamepadButton::Cancel)
        return layout == GamepadLayout::Switch ? GamepadButton::South : GamepadButton::East;
    return button;
}

}  // namespace Engine
