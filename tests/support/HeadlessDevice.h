#pragma once
// The hidden graphics device that a drawing test suite shares (headless through SDL's
// offscreen driver unless the environment chose another).
#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/render/Sprite.h"

namespace TestSupport {

// Null when no device can be made here: the suite then skips its cases.
inline Engine::Gfx::GraphicsDevice* OpenHiddenDevice(const char* title, int width, int height) {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    Engine::Gfx::DeviceOptions options;
    options.title = title;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    return Engine::Gfx::GraphicsDevice::Create(options).release();
}

inline void CloseHiddenDevice(Engine::Gfx::GraphicsDevice*& device) {
    Engine::Sprite::ClearCache();  // its textures belong to the device
    delete device;
    device = nullptr;
}

}  // namespace TestSupport
