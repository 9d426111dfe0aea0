#pragma once
// The game's action set: what each named action is bound to on the keyboard and mouse, on
// gamepads and on touch screens, and the four control schemes a player switches between.
//
//   CameraMovement     2D   WASD, arrow keys, right stick, d-pad
//   CursorPosition     2D   the pointer (mouse, primary touch, virtual mouse)
//   CursorDelta        2D   the pointer's motion this frame
//   Grab               press   pointer down (the pad's confirm button presses the virtual mouse)
//   Release            release pointer up
//   Back               press   Escape, the system back key, mouse back button, pad cancel
//   CameraZoom         1D   +/- keys, right/left shoulder and trigger (positive zooms in)
//   CameraZoom_Scroll  1D   the mouse wheel, notches up positive
//   Pause              press   the pad's start button, the Pause key, F10
#include <memory>

#include "engine/input/InputActionSet.h"

namespace Engine {

namespace InputSchemes {
inline constexpr const char* kKeyboardMouse = "keyboard&mouse";
inline constexpr const char* kGamepad = "gamepad";
inline constexpr const char* kSwitchGamepad = "switch-gamepad";
inline constexpr const char* kTouch = "touch";
}  // namespace InputSchemes

std::shared_ptr<InputActionSet> DefaultInputActions();

}  // namespace Engine
