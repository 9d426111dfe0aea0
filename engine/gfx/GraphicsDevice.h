#pragma once
// The window and its OpenGL 3.3 core context. The same code runs in a window and headless:
// with SDL's "offscreen" video driver (SDL_VIDEODRIVER=offscreen) Mesa's llvmpipe gives us a
// context with no display at all.
//
// Only one device exists at a time. Every GL object (textures, render targets, the quad
// renderer) needs a live device to be created; objects that outlive their device become
// inert and their destructors skip the GL calls.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine::Gfx {

struct DeviceOptions {
    std::string title;
    int width = 1280, height = 720;
    // The smallest size the window may be resized to (0: no limit); a window asked for below
    // it opens at it.
    int minWidth = 0, minHeight = 0;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
};

class GraphicsDevice {
public:
    // nullptr and a logged error when SDL, the window or the GL context fail, or when a
    // device already exists.
    static std::unique_ptr<GraphicsDevice> Create(const DeviceOptions& options);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    int Width() const;   // drawable size in pixels (not window points on high-DPI screens)
    int Height() const;
    SDL_Window* Window() { return window_; }
    void Present();
    void BindDefaultTarget();  // framebuffer 0, viewport = whole drawable
    float RefreshRate();       // display mode's Hz, 60 when unknown
    std::string RendererName();

    // The live device, or null.
    static GraphicsDevice* Current();
    // Changes whenever a device is created or destroyed; 0 when there is none. GL objects
    // remember the value they were made under and only touch GL while it still matches.
    static std::uint64_t ContextGeneration();
    static bool IsContextAlive(std::uint64_t generation) {
        return generation != 0 && generation == ContextGeneration();
    }
    static int MaxTextureSize();  // 0 without a device

private:
    GraphicsDevice() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoInitialised_ = false;  // we hold a reference on SDL's video subsystem
};

}  // namespace Engine::Gfx
