#pragma once
// The game's shell: SDL, the graphics device (a window, or headless through SDL's offscreen
// video driver: the same code either way), the World it steps and the frame pacing.
//
//     Engine::Application app({.title = "Fairy Finds"});
//     return app.Run([] { /* register scenes, load the first one */ });
//
// Frames are paced by vertical sync (the display's refresh rate) when the driver offers it,
// else by sleeping to the target frame rate. A fixed frame time runs as fast as it can: tools,
// tests and screenshots.
//
// Each frame the window's events are polled and pushed on the world's PlatformEvents queue,
// which hands them out inside the frame's input step, where scripted input arrives too: the
// UI, the input actions and the notices below see both the same way, on the frame's clock.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace Engine {

class World;
namespace Gfx {
class GraphicsDevice;
}

struct AppOptions {
    std::string title;
    int width = 1280, height = 720;
    // Below this the window cannot be made smaller (a smaller size asked for opens at it):
    // the interface is laid out for at least this much room.
    int minWidth = 640, minHeight = 360;
    bool headless = false;
    long long maxFrames = -1;    // stop after this many frames; -1 = until closed, 0 = startup only
    float fixedDt = 0;           // 0 = real time, capped at 0.1 s
    std::string screenshotPath;  // PNG of the last frame, written before it is presented
};

class Application {
public:
    explicit Application(AppOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs until quit (World::RequestQuit, the window's close button, maxFrames). 0 on a normal
    // end; 1 when SDL or the graphics device could not start; 2 when a frame threw.
    int Run(std::function<void()> startup);

    // The running application, or null.
    static Application* Current();

    const AppOptions& options() const { return options_; }
    // Valid inside Run.
    World* world() { return world_.get(); }
    Gfx::GraphicsDevice* device() { return device_.get(); }
    // Frames stepped: inside a frame, that frame's number (the world clock's frame count).
    long long frameCount() const;

    // The window gained (true) or lost (false) the keyboard focus; raised in the frame's input
    // step, like every window event.
    Event<bool> onFocusChanged;

    // Frames per second when vertical sync does not pace the loop (0 = the display's rate).
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static std::string Version();
    // Opens a web page in the user's browser; false when the system cannot.
    static bool OpenUrl(const std::string& url);

    // ---- vertical sync (debug tools) ----
    // Display refreshes each frame waits for: 0 = off, 1 = every refresh. Applied to the
    // window's GL context at once while a windowed application runs; headless and outside Run
    // the value is only kept (an offscreen context has no display to wait for).
    static void SetVSyncCount(int count);
    static int VSyncCount();

private:
    bool SaveScreenshot();

    AppOptions options_;
    std::unique_ptr<Gfx::GraphicsDevice> device_;
    std::unique_ptr<World> world_;
    long long frames_ = 0;  // the count of the last run, once its world is gone
};

}  // namespace Engine
