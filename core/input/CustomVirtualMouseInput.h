#pragma once
// The gamepad's pointer in the game's scenes: the engine's virtual mouse at a speed chosen
// by the player's cursor-speed setting, scaled with the canvas it is drawn on.
//
//   speed = lerp(minCursorSpeed, maxCursorSpeed, clamp01(setting)) * canvas local scale x
//
// The setting is read every frame through the cursor-speed source; the settings service
// installs one (SetCursorSpeedSource) that returns its current cursor-speed value. Without a
// source the default setting, 1, is used.
#include <functional>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/VirtualMouse.h"
#include "engine/ui/RectTransform.h"

namespace Game {

class CustomVirtualMouseInput : public Engine::VirtualMouse {
public:
    // The last one created (empty once it is destroyed).
    static CustomVirtualMouseInput* Instance() { return instance.Get(); }

    float minCursorSpeed = 300;   // pixels per second at the slowest setting
    float maxCursorSpeed = 1500;  // and at the fastest
    Engine::Ref<Engine::RectTransform> canvasRectTransform;

    static void SetCursorSpeedSource(std::function<float()> source);
    static float CursorSpeedSetting();

    float CursorSpeed() const override;
    // Places the virtual pointer and, when the game has a window, the system mouse with it.
    void SetMousePosition(Engine::Vec2 screenPoint);

    void Awake() override;

private:
    static inline Engine::Ref<CustomVirtualMouseInput> instance;
};

}  // namespace Game
