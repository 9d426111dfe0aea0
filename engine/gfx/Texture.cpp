/*
 * Uploads pixels to OpenGL and keeps each texture's filter and mip levels in step with its
 * contents. All factories end in Create, which checks device and size, sets up the GL object and
 * uploads through Upload; Update reuses Upload, and UpdateRegion flips and sends just its own
 * rectangle. New pixels turn the mip levels of a trilinear texture off until GenerateMipmaps runs.
 * Each texture remembers the context generation it was made in, which decides whether its id may
 * still be used. Most operations leave the texture bound to GL_TEXTURE_2D.
 */
#include "engine/gfx/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"

namespace Engine::Gfx {
namespace {

// Reused for the row flip, so updating a texture every frame does not allocate.
std::vector<std::uint8_t>& Scratch() {
    // One buffer serves all textures, so its contents last only until the next upload and uploads
    // must not run at the same time. It keeps the capacity of the largest upload so far.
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
    // In a newer context the same id may belong to another texture, which this call would then
    // delete.
    if (id_ && GraphicsDevice::IsContextAlive(generation_)) gl::DeleteTextures(1, &id_);
}

bool Texture::IsValid() const { return id_ != 0 && GraphicsDevice::IsContextAlive(generation_); }

// Makes every texture in this class. On any failure it logs and returns null; a half-made texture
// is deleted by its own destructor.
std::shared_ptr<Texture> Texture::Create(int width, int height, const std::uint8_t* rows, int pitch,
                                         TextureFilter filter, const char* what) {
    if (!NeedsDevice(what)) return nullptr;
    const int maxSize = GraphicsDevice::MaxTextureSize();
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("Texture size " + std::to_string(width) + "x" + std::to_string(height) +
                       " is outside 1.." + std::to_string(maxSize),
                   what);
        return nullptr;
    }
    // Drops errors left by earlier GL calls, so the check at the end sees only those raised here.
    gl::ClearErrors();
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->filter_ = filter;
    // Must be set before anything asks IsValid: GenerateMipmaps would do nothing without it, and
    // the destructor would not free the id after a failed upload.
    texture->generation_ = GraphicsDevice::ContextGeneration();
    gl::GenTextures(1, &texture->id_);
    gl::BindTexture(GL_TEXTURE_2D, texture->id_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->ApplyFilter();
    texture->Upload(rows, pitch, true);
    // Without pixels there is nothing to build levels from, so the texture stays on level 0.
    if (filter == TextureFilter::Trilinear && rows) texture->GenerateMipmaps();
    if (gl::GetError() != GL_NO_ERROR) {
        Log::Error("OpenGL refused the texture upload", what);
        return nullptr;
    }
    return texture;
}

// Writes the filter and level range to GL from the fields, so those must be set first. It does not
// check the context; callers do.
void Texture::ApplyFilter() {
    gl::BindTexture(GL_TEXTURE_2D, id_);
    // Magnification has no mip levels, so trilinear is plain linear there.
    const GLint mag = filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint min = filter_ == TextureFilter::Nearest   ? GL_NEAREST
                      : filter_ == TextureFilter::Linear ? GL_LINEAR
                                                          : GL_LINEAR_MIPMAP_LINEAR;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    // Levels that were never built must not be sampled: that would make the texture incomplete
    // (black) under a mipmapped filter.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, MipmapsCurrent() ? maxMipLevel_ : 0);
}

void Texture::MarkMipmapsStale() {
    // When the flag is already set, the level limit is already 0, so repeated updates cost no
    // extra GL calls.
    if (filter_ != TextureFilter::Trilinear || mipmapsStale_) return;
    mipmapsStale_ = true;
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

void Texture::GenerateMipmaps(int maxLevel) {
    if (!IsValid() || filter_ != TextureFilter::Trilinear) return;
    // The limit is set before generating because GL builds levels only up to it: 2 on a 256x256
    // texture gives 128x128 and 64x64. A limit beyond the smallest level has no effect, and a
    // negative one counts as 0.
    maxMipLevel_ = std::max(0, maxLevel);
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxMipLevel_);
    gl::GenerateMipmap(GL_TEXTURE_2D);
    mipmapsStale_ = false;
}

// With allocate it creates the storage, undefined when rows is null; without it the existing
// storage is overwritten, and null rows change nothing.
void Texture::Upload(const std::uint8_t* rows, int pitch, bool allocate) {
    const std::uint8_t* data = nullptr;
    if (rows) {
        const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
        std::vector<std::uint8_t>& flipped = Scratch();
        flipped.resize(rowBytes * static_cast<std::size_t>(height_));
        // Premultiplies and flips in one pass: with height 4, source row 0 lands in row 3. The
        // source may have padding between rows, the result has none.
        for (int y = 0; y < height_; ++y)
            PremultiplyAlpha(rows + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y),
                             flipped.data() + rowBytes * static_cast<std::size_t>(height_ - 1 - y),
                             static_cast<std::size_t>(width_));
        data = flipped.data();
    }
    gl::BindTexture(GL_TEXTURE_2D, id_);
    // Unpack settings belong to the context, not the texture, so they are set for each upload to
    // match the tightly packed buffer.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (allocate)
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    else if (data)
        gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, data);
    if (data) MarkMipmapsStale();
}

bool Texture::UpdateRegion(int x, int y, int w, int h, const std::uint8_t* rgba, int pitch) {
    // Comparing x with width_ - w avoids the overflow that x + w could hit. The pitch test comes
    // last, when w is known to be no larger than the texture, so w * 4 stays small.
    if (!rgba || w <= 0 || h <= 0 || x < 0 || y < 0 || x > width_ - w || y > height_ - h || pitch < w * 4) {
        Log::Error("Texture region " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                   std::to_string(h) + " is outside the " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " texture");
        return false;
    }
    if (!IsValid()) {
        Log::Error("Texture update after its graphics device was destroyed");
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t>& flipped = Scratch();
    flipped.resize(rowBytes * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row)
        PremultiplyAlpha(rgba + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(row),
                         flipped.data() + rowBytes * static_cast<std::size_t>(h - 1 - row), static_cast<std::size_t>(w));
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GL counts rows from the bottom: in a texture 100 high, a region at y 10 with height 20
    // starts at GL row 70.
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, height_ - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    MarkMipmapsStale();
    return true;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba, bool linear) {
    return Create(width, height, rgba, width * 4, linear ? TextureFilter::Linear : TextureFilter::Nearest, "pixels");
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba, TextureFilter filter) {
    return Create(width, height, rgba, width * 4, filter, "pixels");
}

std::shared_ptr<Texture> Texture::Transparent(int width, int height, TextureFilter filter) {
    // Create rejects bad sizes before the zero buffer is sized from them. The mip levels are not
    // built here, so a trilinear page samples level 0 until GenerateMipmaps runs.
    std::shared_ptr<Texture> texture = Create(width, height, nullptr, 0, filter, "transparent");
    if (!texture) return nullptr;
    // Zero is zero in either row order and either alpha form: no flip, no scratch copy.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    gl::BindTexture(GL_TEXTURE_2D, texture->id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, TextureFilter filter) {
    if (!surface) {
        Log::Error("Cannot make a texture from a null surface");
        return nullptr;
    }
    if (!NeedsDevice("surface")) return nullptr;
    // RGBA32 means the bytes R, G, B, A in memory on any machine, as the GL upload expects. A
    // surface already in that form is used directly.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::Error(std::string("Could not convert a surface to RGBA: ") + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture;
    // SDL requires the lock before the pixels of some surfaces, such as RLE ones, may be read.
    if (SDL_LockSurface(rgba) == 0) {
        texture = Create(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, filter,
                         "surface");
        SDL_UnlockSurface(rgba);
    } else {
        Log::Error(std::string("Could not lock a surface: ") + SDL_GetError());
    }
    // Frees only the converted copy, also when Create failed.
    if (rgba != surface) SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, TextureFilter filter) {
    // Checked before decoding, so no file is read when the texture could not be made anyway.
    if (!NeedsDevice(path.c_str())) return nullptr;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error(std::string("Could not load the image: ") + IMG_GetError(), path);
        return nullptr;
    }
    std::shared_ptr<Texture> texture = FromSurface(surface, filter);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white;
    // Also tries again after an earlier call returned null for want of a device. All callers share
    // this one texture, so changing its pixels or filter would affect them all.
    if (!white || !white->IsValid()) {
        static constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
        white = FromPixels(1, 1, kWhite, false);
    }
    return white;
}

void Texture::SetFilter(bool linear) { SetFilter(linear ? TextureFilter::Linear : TextureFilter::Nearest); }

void Texture::SetFilter(TextureFilter filter) {
    if (!IsValid()) return;
    // Updates made under another filter do not mark the levels stale, so after a switch back to
    // trilinear they could be out of date. The flag must be set before ApplyFilter, which reads it
    // to choose the level limit.
    if (filter != filter_) mipmapsStale_ = true;
    filter_ = filter;
    ApplyFilter();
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
    // The size never changes, so the storage is reused. Mip levels are not rebuilt here, which
    // lets several updates share one GenerateMipmaps.
    Upload(rgba, width_ * 4, false);
}

}  // namespace Engine::Gfx
