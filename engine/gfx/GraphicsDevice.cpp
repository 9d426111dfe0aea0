/*
 * Opens the window with its GL context and publishes the one live device through globals that the
 * static queries read. Create works in a fixed order: video subsystem, GL attributes, window,
 * context, function pointers, version check, and only then the globals, so other code cannot see a
 * half-built device. When a step fails it returns null and the destructor releases whatever had
 * been made by then. Destroying the device clears the globals, which is how GL objects that
 * outlive it find out.
 */
#include "engine/gfx/GraphicsDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"

namespace Engine::Gfx {
namespace {

GraphicsDevice* g_current = nullptr;
std::uint64_t g_generation = 0;
// Keeps counting over the whole run while g_generation falls back to 0. The first device gets 1
// and the next gets 2, so a texture made under the first cannot match the second.
std::uint64_t g_nextGeneration = 1;
int g_maxTextureSize = 0;

std::string SdlError(std::string_view what) {
    std::string text(what);
    text += ": ";
    text += SDL_GetError();
    return text;
}

}  // namespace

bool gl::LoadFunctions() {
// Stringizing and pasting turn the row for Clear into a lookup of "glClear" stored in gl::Clear.
// The return sits inside the expansion, so loading stops at the first missing name and later
// pointers keep their earlier value.
#define FF_GL_LOAD(name, upper)                                                          \
    name = reinterpret_cast<PFNGL##upper##PROC>(SDL_GL_GetProcAddress("gl" #name));      \
    if (!name) {                                                                         \
        Log::Error("OpenGL entry point missing: gl" #name);                              \
        return false;                                                                    \
    }
    FF_GL_FUNCTIONS(FF_GL_LOAD)
#undef FF_GL_LOAD
    return true;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(const DeviceOptions& options) {
    if (g_current) {
        Log::Error("A graphics device already exists; destroy it before creating another");
        return nullptr;
    }
    // SDL counts subsystem references, so this pairs with the quit in the destructor even
    // when the caller has initialised video already.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(SdlError("Could not initialise SDL video"));
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used. From here on every early
    // return runs the destructor, and the flag set next makes it give back the video reference.
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    device->videoInitialised_ = true;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Negative minimums count as no limit, and the opening size is at least 1 x 1: a width of 800
    // with a minimum of 1024 opens at 1024.
    const int minWidth = std::max(0, options.minWidth), minHeight = std::max(0, options.minHeight);
    const int width = std::max({1, options.width, minWidth}), height = std::max({1, options.height, minHeight});
    device->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!device->window_) {
        Log::Error(SdlError("Could not create the window"));
        return nullptr;
    }
    // SDL refuses a minimum of 0, so when only one side is limited the other is passed as 1.
    if (minWidth > 0 || minHeight > 0) SDL_SetWindowMinimumSize(device->window_, std::max(1, minWidth), std::max(1, minHeight));
    device->context_ = SDL_GL_CreateContext(device->window_);
    if (!device->context_) {
        Log::Error(SdlError("Could not create an OpenGL 3.3 core context"));
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(device->window_, device->context_) != 0) {
        Log::Error(SdlError("Could not make the OpenGL context current"));
        return nullptr;
    }
    // No gl:: call may come before this line; the version query below already uses the loaded
    // pointers.
    if (!gl::LoadFunctions()) return nullptr;

    GLint major = 0, minor = 0;
    gl::GetIntegerv(GL_MAJOR_VERSION, &major);
    gl::GetIntegerv(GL_MINOR_VERSION, &minor);
    // Major and minor are joined into one number: 3.3 gives 33 and 4.1 gives 41, which pass, while
    // 3.2 gives 32 and is refused.
    if (major * 10 + minor < 33) {
        Log::Error("OpenGL 3.3 is required, the context offers " + std::to_string(major) + "." +
                   std::to_string(minor));
        return nullptr;
    }
    int stencilBits = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    if (stencilBits < 8) Log::Warning("The default framebuffer has no 8-bit stencil; sprite masks on screen will not work");

    if (options.vsync) {
        // Adaptive sync first: it tears instead of stalling when a frame runs late.
        if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)
            Log::Info("Vertical sync is not available on this display");
    } else {
        SDL_GL_SetSwapInterval(0);
    }

    // Asked once and kept, so that MaxTextureSize needs no GL call.
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &g_maxTextureSize);
    g_generation = g_nextGeneration++;
    g_current = device.get();
    device->BindDefaultTarget();
    Log::Info("Graphics device: " + device->RendererName());
    return device;
}

GraphicsDevice::~GraphicsDevice() {
    // A device whose creation failed was never made current, so it leaves the globals alone.
    if (g_current == this) {
        g_current = nullptr;
        g_generation = 0;
        g_maxTextureSize = 0;
    }
    // Reverse order of creation: the context goes before its window, and both before the video
    // subsystem they depend on.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GraphicsDevice::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GraphicsDevice::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GraphicsDevice::Present() { SDL_GL_SwapWindow(window_); }

// The size is asked for on each call, so calling this after a resize brings the viewport up to
// date.
void GraphicsDevice::BindDefaultTarget() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, w, h);
}

float GraphicsDevice::RefreshRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return static_cast<float>(mode.refresh_rate);
    // Reached when the display is unknown, its mode cannot be read, or SDL reports a rate of 0.
    return 60.0f;
}

std::string GraphicsDevice::RendererName() {
    const GLubyte* name = gl::GetString(GL_RENDERER);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

GraphicsDevice* GraphicsDevice::Current() { return g_current; }

std::uint64_t GraphicsDevice::ContextGeneration() { return g_generation; }

int GraphicsDevice::MaxTextureSize() { return g_maxTextureSize; }

}  // namespace Engine::Gfx
