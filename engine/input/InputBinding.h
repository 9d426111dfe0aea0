#pragma once
// Where an action takes its value from. A binding reads one control (a key, a button, a
// stick, a pointer's position...) as a 2D value, or combines buttons into an axis or a 2D
// vector (WASD). Buttons read 1 when held, 0 otherwise; 1D values sit in x.
//
// Pointer controls merge every pointer: the mouse, the primary touch and virtual mice. The
// position is the one of the pointer that moved last; the press is held while any is down.
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/InputDevice.h"

namespace Engine {

enum class InputSource {
    None,
    PointerPosition,  // screen pixels, y up
    PointerDelta,     // pixels moved this frame
    PointerPress,     // mouse left, primary touch, virtual mouse left
    MousePosition,    // the system mouse only
    MouseDelta,
    MouseButton,     // code: 0 left, 1 right, 2 middle, 3 back, 4 forward (virtual mice included)
    MouseScroll,     // wheel notches this frame, y away from the user (virtual mice included);
                     // code 0: (x, y), 1: vertical in x, 2: sideways in x
    Key,             // code: SDL_Scancode
    GamepadButton,   // code: Engine::GamepadButton, any pad
    GamepadStick,    // code: Engine::GamepadStick, dead zone applied
    GamepadTrigger,  // code: 0 left, 1 right
    GamepadDpad,     // the four d-pad buttons as a vector
    TouchPosition,   // the primary touch
    TouchDelta,
    TouchPress,
    TouchCount,  // fingers down
    Axis1D,      // parts: negative, positive
    Vector2D,    // parts: up, down, left, right (the sum is clamped to length 1)
};

struct InputBinding {
    InputSource source = InputSource::None;
    int code = 0;
    Vec2 scale{1, 1};
    std::vector<InputBinding> parts;

    static InputBinding Of(InputSource source, int code = 0) {
        InputBinding b;
        b.source = source;
        b.code = code;
        return b;
    }
    static InputBinding PointerPosition() { return Of(InputSource::PointerPosition); }
    static InputBinding PointerDelta() { return Of(InputSource::PointerDelta); }
    static InputBinding PointerPress() { return Of(InputSource::PointerPress); }
    static InputBinding Mouse(int button) { return Of(InputSource::MouseButton, button); }
    enum ScrollAxis { kScrollBoth = 0, kScrollVertical = 1, kScrollSideways = 2 };
    static InputBinding MouseScroll(int axis = kScrollBoth) { return Of(InputSource::MouseScroll, axis); }
    static InputBinding Key(int sdlScancode) { return Of(InputSource::Key, sdlScancode); }
    static InputBinding Pad(Engine::GamepadButton button) {
        return Of(InputSource::GamepadButton, static_cast<int>(button));
    }
    static InputBinding Stick(Engine::GamepadStick stick) {
        return Of(InputSource::GamepadStick, static_cast<int>(stick));
    }
    static InputBinding Trigger(int side) { return Of(InputSource::GamepadTrigger, side); }
    static InputBinding Dpad() { return Of(InputSource::GamepadDpad); }
    static InputBinding Axis(InputBinding negative, InputBinding positive) {
        InputBinding b = Of(InputSource::Axis1D);
        b.parts = {std::move(negative), std::move(positive)};
        return b;
    }
    static InputBinding Vector(InputBinding up, InputBinding down, InputBinding left, InputBinding right) {
        InputBinding b = Of(InputSource::Vector2D);
        b.parts = {std::move(up), std::move(down), std::move(left), std::move(right)};
        return b;
    }
    InputBinding& Scaled(Vec2 s) {
        scale = s;
        return *this;
    }
};

}  // namespace Engine
