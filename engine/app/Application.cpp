/*
 * Drives a program from SDL start-up to teardown around one World. Run opens the device, builds
 * the world and calls the startup callback, then repeats one sequence: queue SDL events, choose a
 * time step, step the world, decide whether to quit, present, and sleep if needed. Window events
 * come back through a subscription on the world's queue, so a close request is noted during the
 * step and acted on after it. The running application and the pacing settings are process-wide,
 * which lets the static methods work without an instance.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PlatformEvents.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {
namespace {

// Set by Run once the device is open and cleared when it ends, so Current answers null during
// early start-up.
Application* g_current = nullptr;
int g_targetFrameRate = 0;

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() {
    // Compared first, so that destroying an idle second application leaves the running one
    // current.
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() { return g_current; }

// The world's clock is read directly because frames_ is copied from it only after Step returns;
// code running inside a frame would otherwise get the previous count.
long long Application::frameCount() const { return world_ ? world_->clock().frameCount : frames_; }

// A negative rate becomes 0, the value that leaves pacing to vertical sync or the display's rate.
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = std::max(0, fps); }
int Application::TargetFrameRate() { return g_targetFrameRate; }

std::string Application::Version() {
#ifdef FF_VERSION
    return FF_VERSION;
#else
    return "0.0.0";
#endif
}

bool Application::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("Could not open the address: ") + SDL_GetError(), url);
        return false;
    }
    return true;
}

// ---- vertical sync ----

namespace {
int g_vsyncCount = 1;  // the device asks for vertical sync when it opens the window
}  // namespace

void Application::SetVSyncCount(int count) {
    g_vsyncCount = std::max(0, count);
    const Application* app = Current();
    // The swap interval belongs to the current GL context, so without one the count is only
    // remembered.
    if (!app || !app->device_ || app->options_.headless || !SDL_GL_GetCurrentContext()) return;
    if (SDL_GL_SetSwapInterval(g_vsyncCount) != 0)
        Log::Warning(std::string("Could not change vertical sync: ") + SDL_GetError());
}

int Application::VSyncCount() { return g_vsyncCount; }

bool Application::SaveScreenshot() {
    device_->BindDefaultTarget();
    Gfx::ImageRGBA image;
    image.width = device_->Width();
    image.height = device_->Height();
    if (!Gfx::ReadPixels(0, 0, image.width, image.height, image.pixels)) return false;
    if (!Gfx::SavePng(image, options_.screenshotPath)) {
        Log::Error("Could not write the screenshot", options_.screenshotPath);
        return false;
    }
    Log::Info("Screenshot written to " + options_.screenshotPath);
    return true;
}

int Application::Run(std::function<void()> startup) {
    if (g_current && g_current != this) {
        Log::Error("An application is running already");
        return 1;
    }
    // The offscreen driver gives the same GL context with no display at all.
    if (options_.headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Could not initialise SDL: ") + SDL_GetError());
        return 1;
    }
    Gfx::DeviceOptions deviceOptions;
    deviceOptions.title = options_.title;
    deviceOptions.width = options_.width;
    deviceOptions.height = options_.height;
    deviceOptions.minWidth = options_.minWidth;
    deviceOptions.minHeight = options_.minHeight;
    deviceOptions.resizable = true;
    deviceOptions.vsync = true;
    deviceOptions.hidden = options_.headless;
    device_ = Gfx::GraphicsDevice::Create(deviceOptions);
    if (!device_) {
        // SDL counts subsystem starts, so this early exit needs its own matching quit.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 1;
    }
    // Pads plugged in now are announced as events on the first frame.
    const bool controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers) Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
    AudioSystem::SetHeadless(options_.headless);
    // Published before the world is made, so that systems and the startup callback can already use
    // Current.
    g_current = this;
    frames_ = 0;
    world_ = std::make_unique<World>();
    world_->GetSystem<RenderSystem>();
    PlatformEvents& events = world_->GetSystem<PlatformEvents>();
    bool windowClosed = false;
    // The handler only records the close request. The loop reads the flag after Step, so the frame
    // in which the window closes is still completed and presented.
    const Subscription windowEvents = events.onEvent.Subscribe([this, &windowClosed](const SDL_Event& e) {
        if (e.type == SDL_QUIT) windowClosed = true;
        if (e.type != SDL_WINDOWEVENT) return;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: windowClosed = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: onFocusChanged.Invoke(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: onFocusChanged.Invoke(false); break;
            default: break;
        }
    });

    int result = 0;
    try {
        // Inside the try block, so an exception while loading the first scene is logged, gives
        // result 2 and goes through the same teardown as a failed frame.
        if (startup) startup();

        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const float refresh = device_->RefreshRate();
        // Asks for the interval actually in force, since a driver may decline the request made
        // above.
        const bool vsynced = SDL_GL_GetSwapInterval() != 0 && !options_.headless;
        // The offscreen driver draws into a pbuffer, where a swap does nothing: it does not even
        // hand the frame's commands to the driver. The software rasteriser then keeps every
        // frame's queued draws, and the vertex storage each of them holds, until something
        // reads the pixels back; left alone a long headless run grows by megabytes a second.
        const char* videoDriver = SDL_GetCurrentVideoDriver();
        const bool presentSubmitsNothing = videoDriver && SDL_strcmp(videoDriver, "offscreen") == 0;
        Uint64 last = SDL_GetPerformanceCounter();
        // With maxFrames at 0 the loop is never entered: startup runs, but no frame is stepped and
        // no screenshot is written.
        bool quit = options_.maxFrames == 0;
        while (!quit) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event event;
            while (SDL_PollEvent(&event)) events.Push(event);

            float dt = options_.fixedDt;
            if (dt <= 0) {
                const Uint64 now = SDL_GetPerformanceCounter();
                // The first frame has no earlier one to measure from, so it gets one refresh
                // period, about 0.0167 s at 60 Hz.
                dt = frames_ == 0 ? 1.0f / refresh : static_cast<float>(static_cast<double>(now - last) / frequency);
                // After a stall of 0.8 s the world advances only 0.1 s, so motion does not leap;
                // game time falls 0.7 s behind real time.
                dt = std::clamp(dt, 0.0f, 0.1f);
                last = now;
            }
            world_->Step(dt);
            frames_ = world_->clock().frameCount;

            quit = windowClosed || world_->QuitRequested() || (options_.maxFrames > 0 && frames_ >= options_.maxFrames);
            // Read before Present because a swap may leave the back buffer undefined. A failed
            // write is logged and does not change the result of Run.
            if (quit && !options_.screenshotPath.empty()) SaveScreenshot();
            device_->Present();
            if (presentSubmitsNothing) Gfx::gl::Finish();

            // Without vertical sync (or with a target rate) a real-time loop would spin.
            const int fps = g_targetFrameRate > 0 ? g_targetFrameRate : (vsynced ? 0 : static_cast<int>(refresh));
            // A target above 0 applies even with vertical sync on; the display's rate is used only
            // when there is neither.
            if (fps > 0 && options_.fixedDt <= 0) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
                const double wait = 1.0 / fps - spent;
                // The delay is cut to whole milliseconds: at 60 fps with 4 ms spent, 12.67 ms
                // remain and 12 are requested. A remainder of 1 ms or less is not slept at all.
                if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("The game stopped on an uncaught error: ") + e.what());
        result = 2;
    } catch (...) {
        Log::Error("The game stopped on an uncaught error");
        result = 2;
    }

    // Objects hold textures: they go before the device does.
    world_.reset();
    device_.reset();
    AudioSystem::SetHeadless(false);
    // Released only if it started, which keeps SDL's subsystem counts balanced.
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    g_current = nullptr;
    return result;
}

}  // namespace Engine
