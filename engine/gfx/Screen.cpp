/*
 * Reports the drawable size from the current graphics device, or from a stored pair of at least
 * 1x1 while there is none. Window points are scaled and flipped with that same size.
 */
#include "engine/gfx/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/gfx/GraphicsDevice.h"

namespace Engine {
namespace {
int g_width = 1280;
int g_height = 720;
}  // namespace

int Screen::width() {
    if (auto* device = Gfx::GraphicsDevice::Current()) return device->Width();
    return g_width;
}

int Screen::height() {
    if (auto* device = Gfx::GraphicsDevice::Current()) return device->Height();
    return g_height;
}

Rect Screen::safeArea() { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }

void Screen::SetFallbackSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

Vec2 Screen::FromWindowPoint(float x, float y, std::uint32_t windowId) {
    // For an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200, 1100). Without a
    // matching window the point is only flipped, not scaled.
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww > 0 && wh > 0) {
            x *= static_cast<float>(width()) / static_cast<float>(ww);
            y *= static_cast<float>(height()) / static_cast<float>(wh);
        }
    }
    return {x, static_cast<float>(height()) - y};
}

}  // namespace Engine
