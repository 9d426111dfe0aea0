#pragma once
// Off-screen drawing: an RGBA8 colour texture (premultiplied colour) with a 24/8
// depth-stencil buffer, and pixel read-back from whichever framebuffer is bound.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/Texture.h"

namespace Engine::Gfx {

class RenderTarget {
public:
    // nullptr + logged error without a device, for a bad size, or an incomplete framebuffer.
    static std::unique_ptr<RenderTarget> Create(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void Bind();  // also sets the viewport to the whole target
    int Width() const { return width_; }
    int Height() const { return height_; }
    // v = 0 is the bottom of the picture, like every other texture.
    std::shared_ptr<Texture> ColorTexture() const { return color_; }

private:
    RenderTarget() = default;

    std::shared_ptr<Texture> color_;
    GLuint framebuffer_ = 0, depthStencil_ = 0;
    int width_ = 0, height_ = 0;
    std::uint64_t generation_ = 0;
};

// Clears colour, depth and stencil of the bound framebuffer (within the scissor, if on).
void ClearBoundTarget(Color color);

// Reads the w x h rectangle whose lower-left pixel is (x, y) in framebuffer coordinates
// (y up) from the bound framebuffer, as RGBA32 with row 0 = the TOP of the picture (image
// order), in straight colour (the premultiplied colour of pixels that are not opaque is
// divided by their alpha). False + logged error without a device or for an empty rectangle.
bool ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgbaOut);

}  // namespace Engine::Gfx
