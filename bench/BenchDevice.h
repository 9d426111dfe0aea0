#pragma once
// The one hidden graphics device of the benchmark program: every benchmark that draws shares
// it, as only one device can be current in a process. Null when none can be made here.
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"

namespace Bench {

inline Engine::Gfx::GraphicsDevice* Device() {
    static std::unique_ptr<Engine::Gfx::GraphicsDevice> device = [] {
        Engine::Log::SetStderrEnabled(false);
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        Engine::Gfx::DeviceOptions options;
        options.title = "benchmarks";
        options.width = 1280;
        options.height = 720;
        options.hidden = true;
        options.vsync = false;
        return Engine::Gfx::GraphicsDevice::Create(options);
    }();
    return device.get();
}

}  // namespace Bench
