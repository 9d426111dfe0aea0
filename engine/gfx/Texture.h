#pragma once
// A 2D RGBA8 texture holding PREMULTIPLIED alpha.
//
// Every pixel handed in has straight alpha (as files and CPU images do); the upload multiplies
// rgb by alpha, so linear filtering at an edge blends towards transparent rather than towards
// the colour of the transparent texels (the dark fringe of straight alpha). Draw these with
// premultiplied blending (ONE, ONE_MINUS_SRC_ALPHA).
//
// Textures need a live GraphicsDevice: every factory returns nullptr with a logged error
// when there is none, so create textures after the device, and release them before it goes
// (one that outlives its device becomes inert; its destructor then skips the GL call).
//
// Pixels handed in are in image order (row 0 = top). They are stored flipped so that the
// texture's v axis points up: v = 0 is the bottom row as displayed, the same convention the
// render targets' colour textures have.
#include <cstdint>
#include <memory>
#include <string>

typedef unsigned int GLuint;  // same typedef as the GL headers, without including them
struct SDL_Surface;

namespace Engine::Gfx {

// Trilinear samples between mip levels, for pictures drawn smaller than their pixels (world
// sprites when the camera zooms out); the levels are made by GenerateMipmaps.
enum class TextureFilter { Nearest, Linear, Trilinear };

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG, JPEG, SVG and whatever else SDL2_image reads; converted to RGBA32.
    static std::shared_ptr<Texture> FromFile(const std::string& path, TextureFilter filter = TextureFilter::Linear);
    // rgba: width*height*4 bytes, row 0 = top; null leaves the contents undefined.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgba,
                                               bool linear = true);
    // The same with a filter; a trilinear texture made from pixels gets its mip levels at once.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgba,
                                               TextureFilter filter);
    // Fully transparent, for pages filled piece by piece with UpdateRegion.
    static std::shared_ptr<Texture> Transparent(int width, int height, TextureFilter filter);
    // Any surface format; the surface stays the caller's.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, TextureFilter filter = TextureFilter::Linear);
    // A 1x1 opaque white texture, one per device (made again after a device change).
    static std::shared_ptr<Texture> White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    GLuint Id() const { return id_; }
    bool IsLinear() const { return filter_ != TextureFilter::Nearest; }
    TextureFilter Filter() const { return filter_; }
    // False once the device it was made on is gone.
    bool IsValid() const;

    void SetFilter(bool linear);
    void SetFilter(TextureFilter filter);
    // Replaces every pixel: width*height*4 bytes, row 0 = top.
    void Update(const std::uint8_t* rgba);
    // Replaces the w x h rectangle whose top-left pixel is (x, y) in image order; rows of the
    // source are `pitch` bytes apart. False (logged) for a rectangle outside the texture.
    bool UpdateRegion(int x, int y, int w, int h, const std::uint8_t* rgba, int pitch);

    // Rebuilds the mip levels from level 0, at most maxLevel levels below it. After an update
    // a trilinear texture samples level 0 only until this runs again, so a picture changed in
    // the middle of a frame never shows stale levels; batch the updates, then call this once.
    void GenerateMipmaps(int maxLevel = kAllMipLevels);
    bool MipmapsCurrent() const { return filter_ == TextureFilter::Trilinear && !mipmapsStale_; }

    static constexpr int kAllMipLevels = 1000;

private:
    Texture() = default;
    static std::shared_ptr<Texture> Create(int width, int height, const std::uint8_t* rows,
                                           int pitch, TextureFilter filter, const char* what);
    void Upload(const std::uint8_t* rows, int pitch, bool allocate);
    void ApplyFilter();
    void MarkMipmapsStale();

    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    TextureFilter filter_ = TextureFilter::Linear;
    bool mipmapsStale_ = true;
    int maxMipLevel_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace Engine::Gfx
