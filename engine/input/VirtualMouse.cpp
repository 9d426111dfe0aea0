/*
 * Registers a device on enable, moves it in Drive and removes it on disable. position_ holds the
 * pointer, and placed_ marks a position the input system has not been given yet.
 */
#include "engine/input/VirtualMouse.h"

#include <algorithm>

#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

Vec2 OnScreen(Vec2 p) {
    return {std::clamp(p.x, 0.0f, static_cast<float>(Screen::width())),
            std::clamp(p.y, 0.0f, static_cast<float>(Screen::height()))};
}

}  // namespace

void VirtualMouse::SetPosition(Vec2 screenPoint) {
    position_ = OnScreen(screenPoint);
    placed_ = true;
}

void VirtualMouse::OnEnable() {
    if (position_.x < 0 || position_.y < 0)
        position_ = {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
    deviceId_ = InputSystem::Current().AddVirtualMouse(*this, position_);
    // The device was registered at position_, so an earlier SetPosition needs no second report.
    placed_ = false;
}

void VirtualMouse::OnDisable() {
    // Find may give null, and a deviceId_ of 0 means no device; neither leaves anything to remove.
    if (InputSystem* system = InputSystem::Find(); system && deviceId_) system->RemoveDevice(deviceId_);
    deviceId_ = 0;
}

void VirtualMouse::Drive(InputSystem& system, float dt) {
    const Vec2 stickValue = system.GamepadStickValue(stick);
    if (stickValue != Vec2{}) {
        // At 800 pixels a second, a stick at 0.5 and a dt of 0.02 move it 8 pixels.
        position_ = OnScreen(position_ + stickValue * (CursorSpeed() * dt));
        placed_ = true;
    }
    if (placed_) {
        system.MoveVirtualMouse(deviceId_, position_);
        placed_ = false;
    }
    system.SetVirtualMouseButton(deviceId_, 0, system.IsGamepadButtonHeld(leftButton));
    system.SetVirtualMouseButton(deviceId_, 1, system.IsGamepadButtonHeld(rightButton));
}

}  // namespace Engine
