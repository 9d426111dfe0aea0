/*
 * Builds a new action set on every call, with its bindings and control schemes filled in, so
 * callers share no state unless they pass the pointer on. Several bindings on one action are
 * alternatives. The order of the schemes matters, because a device is matched to the first one
 * that accepts it.
 */
#include "engine/input/DefaultInputActions.h"

#include <SDL.h>

namespace Engine {

std::shared_ptr<InputActionSet> DefaultInputActions() {
    auto set = std::make_shared<InputActionSet>();
    using B = InputBinding;
    const auto keys2D = [](int up, int down, int left, int right) {
        return B::Vector(B::Key(up), B::Key(down), B::Key(left), B::Key(right));
    };

    set->AddAction("CameraMovement", InputActionType::Value)
        .AddBinding(keys2D(SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D))
        .AddBinding(keys2D(SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT))
        .AddBinding(B::Stick(GamepadStick::Right))
        .AddBinding(B::Dpad());
    // Pass-through, so a pointer at (0, 0) is reported as a position like any other; a Value
    // action would treat it as a cancel.
    set->AddAction("CursorPosition", InputActionType::PassThrough).AddBinding(B::PointerPosition());
    set->AddAction("CursorDelta", InputActionType::Value).AddBinding(B::PointerDelta());
    set->AddAction("Grab", InputActionType::Button).AddBinding(B::PointerPress());
    // Same control as Grab, but performed is raised when the pointer goes up.
    set->AddAction("Release", InputActionType::Button, PressBehavior::ReleaseOnly).AddBinding(B::PointerPress());
    set->AddAction("Back", InputActionType::Button)
        .AddBinding(B::Key(SDL_SCANCODE_ESCAPE))
        .AddBinding(B::Key(SDL_SCANCODE_AC_BACK))
        .AddBinding(B::Mouse(3))
        .AddBinding(B::Pad(GamepadButton::Cancel));
    // Each pair is negative first, so minus, the left shoulder and trigger 0 give the negative
    // side.
    set->AddAction("CameraZoom", InputActionType::Value)
        .AddBinding(B::Axis(B::Key(SDL_SCANCODE_MINUS), B::Key(SDL_SCANCODE_EQUALS)))
        .AddBinding(B::Axis(B::Key(SDL_SCANCODE_KP_MINUS), B::Key(SDL_SCANCODE_KP_PLUS)))
        .AddBinding(B::Axis(B::Pad(GamepadButton::LeftShoulder), B::Pad(GamepadButton::RightShoulder)))
        .AddBinding(B::Axis(B::Trigger(0), B::Trigger(1)));
    // The vertical code puts the wheel's motion in x, where ReadFloat looks for it.
    set->AddAction("CameraZoom_Scroll", InputActionType::Value)
        .AddBinding(B::MouseScroll(InputBinding::kScrollVertical));
    set->AddAction("Pause", InputActionType::Button)
        .AddBinding(B::Pad(GamepadButton::Start))
        .AddBinding(B::Key(SDL_SCANCODE_PAUSE))
        .AddBinding(B::Key(SDL_SCANCODE_F10));

    set->AddControlScheme({InputSchemes::kKeyboardMouse, {InputDeviceKind::Keyboard, InputDeviceKind::Mouse}});
    // The false turns off anyLayout. Without it this scheme would also accept Switch pads and,
    // being listed first, hide the next one from SchemeFor.
    set->AddControlScheme({InputSchemes::kGamepad, {InputDeviceKind::Gamepad}, false, GamepadLayout::Generic});
    set->AddControlScheme({InputSchemes::kSwitchGamepad, {InputDeviceKind::Gamepad}, false, GamepadLayout::Switch});
    set->AddControlScheme({InputSchemes::kTouch, {InputDeviceKind::Touchscreen}});
    return set;
}

}  // namespace Engine
