#include "engine/gfx/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"

namespace Engine::Gfx {
namespace {

// Reused for the row flip, so updating a texture every frame does not allocate.
std::vector<std::uint8_t>& Scratch() {
    static std::vector<std::uint8_t> scratch;
    return scratch;
}

bool NeedsDevice(const char* what) {
    if (GraphicsDevice::Current()) return true;
    Log::Error(std::string("Cannot create a texture without a graphics device"), what);
    return false;
}

}  // namespace

Texture::~Texture() {
    if (id_ && GraphicsDevice::IsContextAlive(generation_)) gl::DeleteTextures(1, &id_);
}

bool Texture::IsValid() const { return id_ != 0 && GraphicsDevice::IsContextAlive(generation_); }

std::shared_ptr<Texture> Texture::Create(int width, int height, const std::uint8_t* rows, int pitch,
                                         bool linear, const char* what) {
    if (!NeedsDevice(what)) return nullptr;
    const int maxSize = GraphicsDevice::MaxTextureSize();
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("Texture size " + std::to_string(width) + "x" + std::to_string(height) +
                       " is outside 1.." + std::to_string(maxSize),
                   what);
        return nullptr;
    }
    gl::ClearErrors();
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->linear_ = linear;
    texture->generation_ = GraphicsDevice::ContextGeneration();
    gl::GenTextures(1, &texture->id_);
    gl::BindTexture(GL_TEXTURE_2D, texture->id_);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->Upload(rows, pitch, true);
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("OpenGL refused the texture upload", what);
        return nullptr;
    }
    return texture;
}

void Texture::Upload(const std::uint8_t* rows, int pitch, bool allocate) {
    const std::uint8_t* data = nullptr;
    if (rows) {
        const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
        std::vector<std::uint8_t>& flipped = Scratch();
        flipped.resize(rowBytes * static_cast<std::size_t>(height_));
        for (int y = 0; y < height_; ++y)
            std::memcpy(flipped.data() + rowBytes * static_cast<std::size_t>(height_ - 1 - y),
                        rows + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y), rowBytes);
        data = flipped.data();
    }
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (allocate)
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    else if (data)
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, data);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba, bool linear) {
    return Create(width, height, rgba, width * 4, linear, "pixels");
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) {
        Log::Error("Cannot make a texture from a null surface");
        return nullptr;
    }
    if (!NeedsDevice("surface")) return nullptr;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::Error(std::string("Could not convert a surface to RGBA: ") + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture;
    if (SDL_LockSurface(rgba) == 0) {
        texture = Create(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch,
                         true, "surface");
        SDL_UnlockSurface(rgba);
    } else {
        Log::Error(std::string("Could not lock a surface: ") + SDL_GetError());
    }
    if (rgba != surface) SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    if (!NeedsDevice(path.c_str())) return nullptr;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error(std::string("Could not load the image: ") + IMG_GetError(), path);
        return nullptr;
    }
    std::shared_ptr<Texture> texture = FromSurface(surface);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white;
    if (!white || !white->IsValid()) {
        static constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
        white = FromPixels(1, 1, kWhite, false);
    }
    return white;
}

void Texture::SetFilter(bool linear) {
    if (!IsValid()) return;
    linear_ = linear;
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture::Update(const std::uint8_t* rgba) {
    if (!rgba) {
        Log::Error("Texture update with no pixels");
        return;
    }
    if (!IsValid()) {
        Log::Error("Texture update after its graphics device was destroyed");
        return;
    }
    Upload(rgba, width_ * 4, false);
}

}  // namespace Engine::Gfx
