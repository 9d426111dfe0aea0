/*
 * Creates a framebuffer with a colour texture and a depth-stencil buffer, binds it for drawing,
 * and clears or reads back whichever framebuffer is bound. A target records the context generation
 * it was made in, and both binding and destruction check it before touching GL names. The free
 * functions take no target, so the caller binds the right one first. The colour texture is shared,
 * so a holder can keep it after the target is gone.
 */
#include "engine/gfx/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"

namespace Engine::Gfx {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height) {
    if (!GraphicsDevice::Current()) {
        Log::Error("Cannot create a render target without a graphics device");
        return nullptr;
    }
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->color_ = Texture::FromPixels(width, height, nullptr, true);
    if (!target->color_) return nullptr;  // the size was logged
    target->width_ = width;
    target->height_ = height;
    // Set before the GL objects are made, so that the incomplete-framebuffer return below lets the
    // destructor delete them.
    target->generation_ = GraphicsDevice::ContextGeneration();

    // The caller's framebuffer binding is saved here and put back before the status is acted on,
    // so creating a target in mid-frame does not redirect later drawing on success or failure.
    GLint previous = 0;
    gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl::GenRenderbuffers(1, &target->depthStencil_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, target->depthStencil_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::GenFramebuffers(1, &target->framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color_->Id(), 0);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->depthStencil_);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render target " + std::to_string(width) + "x" + std::to_string(height) +
                   " is incomplete (status " + std::to_string(status) + ")");
        return nullptr;
    }
    return target;
}

RenderTarget::~RenderTarget() {
    // GL names die with their context, and a newer context may have given the same numbers to
    // other objects.
    if (!GraphicsDevice::IsContextAlive(generation_)) return;
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_) gl::DeleteRenderbuffers(1, &depthStencil_);
}

void RenderTarget::Bind() {
    if (!GraphicsDevice::IsContextAlive(generation_)) {
        Log::Error("Binding a render target whose graphics device is gone");
        return;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, width_, height_);
}

void ClearBoundTarget(Color color) {
    if (!GraphicsDevice::Current()) return;
    // glClear obeys the write masks, so a mask left off by earlier drawing would keep old values.
    // All three stay enabled afterwards.
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    gl::StencilMask(0xFF);
    gl::ClearColor(color.r, color.g, color.b, color.a);
    gl::ClearDepth(1.0);
    gl::ClearStencil(0);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

bool ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgbaOut) {
    if (!GraphicsDevice::Current()) {
        Log::Error("Cannot read pixels without a graphics device");
        return false;
    }
    if (w <= 0 || h <= 0 || x < 0 || y < 0) {
        Log::Error("Cannot read the pixel rectangle " + std::to_string(x) + "," + std::to_string(y) + " " +
                   std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    rgbaOut.resize(rowBytes * static_cast<std::size_t>(h));
    gl::ClearErrors();
    // Rows must come tightly packed to fit the buffer sized above. With an alignment of 8, a row
    // of 3 pixels would take 16 bytes instead of 12 and run past its end.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::PixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl::ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut.data());
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("OpenGL could not read the pixels back");
        rgbaOut.clear();
        return false;
    }
    // Targets hold premultiplied colour; pictures leave with straight colour. Opaque pixels
    // (the whole screen) are the same either way.
    for (std::size_t i = 0; i < rgbaOut.size(); i += 4) {
        const unsigned a = rgbaOut[i + 3];
        // Zero alpha has nothing to divide by, so such pixels keep their stored colour. Otherwise
        // the division rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // Colour greater than alpha is capped at 255.
        if (a == 255 || a == 0) continue;
        for (int c = 0; c < 3; ++c)
            rgbaOut[i + c] = static_cast<std::uint8_t>(std::min(255u, (rgbaOut[i + c] * 255u + a / 2) / a));
    }
    // GL hands rows bottom-up; swap them in place into image order.
    std::vector<std::uint8_t> row(rowBytes);
    // With h = 5, rows 0 and 4 swap, then 1 and 3; the middle row stays.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = rgbaOut.data() + rowBytes * static_cast<std::size_t>(top);
        std::uint8_t* b = rgbaOut.data() + rowBytes * static_cast<std::size_t>(bottom);
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return true;
}

}  // namespace Engine::Gfx
