#pragma once
// A 2D RGBA8 texture with straight (not premultiplied) alpha.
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

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG, JPEG, SVG and whatever else SDL2_image reads; converted to RGBA32.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // rgba: width*height*4 bytes, row 0 = top; null leaves the contents undefined.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgba,
                                               bool linear = true);
    // Any surface format; the surface stays the caller's.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A 1x1 opaque white texture, one per device (made again after a device change).
    static std::shared_ptr<Texture> White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    GLuint Id() const { return id_; }
    bool IsLinear() const { return linear_; }
    // False once the device it was made on is gone.
    bool IsValid() const;

    void SetFilter(bool linear);
    // Replaces every pixel: width*height*4 bytes, row 0 = top.
    void Update(const std::uint8_t* rgba);

private:
    Texture() = default;
    static std::shared_ptr<Texture> Create(int width, int height, const std::uint8_t* rows,
                                           int pitch, bool linear, const char* what);
    void Upload(const std::uint8_t* rows, int pitch, bool allocate);

    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    bool linear_ = true;
    std::uint64_t generation_ = 0;
};

}  // namespace Engine::Gfx
