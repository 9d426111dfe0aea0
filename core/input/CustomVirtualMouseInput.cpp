/*
 * Works out the virtual pointer's speed from a setting that is read through a replaceable
 * function, and moves the system mouse along with the virtual one.
 */
#include "core/input/CustomVirtualMouseInput.h"

#include <SDL.h>

#include <cmath>

#include "engine/app/Application.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/gfx/GraphicsDevice.h"

namespace Game {
namespace {

// A local static is built on first call, so a source can be installed during static
// initialisation.
std::function<float()>& SpeedSource() {
    static std::function<float()> source;
    return source;
}

}  // namespace

void CustomVirtualMouseInput::SetCursorSpeedSource(std::function<float()> source) { SpeedSource() = std::move(source); }

float CustomVirtualMouseInput::CursorSpeedSetting() {
    const auto& source = SpeedSource();
    const float value = source ? source() : 1.0f;
    // NaN or infinity counts as 1, the fastest setting.
    return std::isfinite(value) ? Engine::Clamp01(value) : 1.0f;
}

float CustomVirtualMouseInput::CursorSpeed() const {
    // With the default limits, a setting of 0.5 gives 300 + 0.5 * 1200 = 900; a canvas scale of 2
    // makes it 1800.
    const float speed = Engine::Lerp(minCursorSpeed, maxCursorSpeed, CursorSpeedSetting());
    const Engine::RectTransform* canvas = canvasRectTransform.Get();
    return speed * (canvas ? canvas->transform().localScale().x : 1.0f);
}

void CustomVirtualMouseInput::Awake() { instance = this; }

void CustomVirtualMouseInput::SetMousePosition(Engine::Vec2 screenPoint) {
    SetPosition(screenPoint);
    Engine::Application* app = Engine::Application::Current();
    // The system mouse moves only if the running application shows the current world; the virtual
    // pointer has already moved.
    if (!app || !app->device() || app->world() != Engine::World::CurrentOrNull()) return;
    SDL_Window* window = app->device()->Window();
    if (!window) return;
    // Screen pixels with y up to window points with y down.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx =
        Engine::Screen::width() > 0 ? static_cast<float>(ww) / static_cast<float>(Engine::Screen::width()) : 1;
    const float sy =
        Engine::Screen::height() > 0 ? static_cast<float>(wh) / static_cast<float>(Engine::Screen::height()) : 1;
    // For an 800x600 window on a 1600x1200 screen, (400, 300) warps to x = 200 and y = (1200 -
    // 300) * 0.5 = 450.
    const Engine::Vec2 placed = position();
    SDL_WarpMouseInWindow(
        window, static_cast<int>(std::lround(placed.x * sx)),
        static_cast<int>(std::lround((static_cast<float>(Engine::Screen::height()) - placed.y) * sy)));
}

}  // namespace Game
