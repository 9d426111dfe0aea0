/*
 * Moves pictures between encoded bytes, files and tightly packed 8-bit RGBA in memory, and works
 * on those pixels. Reading goes through SDL_image and ends in FromSurface, which converts every
 * source format to the same layout; writing goes through stb_image_write, whose output AppendBytes
 * collects in a vector. Functions that take an ImageRGBA check it first, since they index its
 * buffer by width and height. Failures are logged here and reported as false, an empty optional or
 * an empty image.
 */
#include "engine/gfx/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Engine::Gfx {
namespace {

bool CheckImage(const ImageRGBA& image, const char* what) {
    if (image.IsValid()) return true;
    Log::Error(std::string(what) + ": the image is empty or its pixel buffer does not match " +
               std::to_string(image.width) + "x" + std::to_string(image.height));
    return false;
}

// stb_image_write may hand over its output in many pieces, so each is added at the end. That is
// why the encoders clear their output vector before they start.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Takes ownership of the surface.
std::optional<ImageRGBA> FromSurface(SDL_Surface* surface, const std::string& what) {
    // Null is accepted, so callers can pass a load result straight in and have its error logged
    // here.
    if (!surface) {
        Log::Error(std::string("Could not decode the image: ") + IMG_GetError(), what);
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order. The result is a new
    // surface, so the source can be freed at once, whether or not the conversion worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        Log::Error(std::string("Could not convert the image to RGBA: ") + SDL_GetError(), what);
        if (rgba) SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    ImageRGBA image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // SDL may pad its rows, making the pitch larger than width * 4, while ImageRGBA has no
    // padding; one copy of the whole block could shift the rows.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y),
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

// Each output pixel blends the four source pixels around its centre, however strong the reduction:
// going from 8 to 2 columns, output column 0 lands at 1.5 and reads only columns 1 and 2.
ImageRGBA ResizeBilinear(const ImageRGBA& image, int width, int height) {
    if (!CheckImage(image, "Resize")) return {};
    if (width <= 0 || height <= 0) {
        Log::Error("Resize to " + std::to_string(width) + "x" + std::to_string(height) + " is not possible");
        return {};
    }
    ImageRGBA out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const float sx = static_cast<float>(image.width) / static_cast<float>(width);
    const float sy = static_cast<float>(image.height) / static_cast<float>(height);
    const auto at = [&](int x, int y) {
        return &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4];
    };
    for (int y = 0; y < height; ++y) {
        // The halves map pixel centre to pixel centre. Going from 4 rows to 2, row 0 lands at 0.5
        // * 2 - 0.5 = 0.5, midway between rows 0 and 1. Going from 2 to 4, row 0 lands at -0.25
        // and is clamped to 0, so the edge repeats instead of reading outside the image.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(image.height - 1));
        const int y0 = static_cast<int>(fy);
        const int y1 = std::min(y0 + 1, image.height - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(image.width - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, image.width - 1);
            const float tx = fx - static_cast<float>(x0);
            const std::uint8_t* p[4] = {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
            const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            float alpha = 0, rgb[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                // Colours are weighted by alpha so that transparent pixels do not tint their
                // neighbours. Opaque red halfway to transparent black gives 0.5 * 255 * 255 /
                // 127.5 = 255, still full red at alpha 128; a plain average would darken it to
                // 128.
                const float a = w[i] * p[i][3];
                alpha += a;
                for (int c = 0; c < 3; ++c) {
                    rgb[c] += a * p[i][c];
                    plain[c] += w[i] * p[i][c];
                }
            }
            std::uint8_t* o = &out.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            for (int c = 0; c < 3; ++c) {
                // With all four pixels transparent there is no alpha to divide by, so the plain
                // average keeps their hidden colour.
                const float v = alpha > 0 ? rgb[c] / alpha : plain[c];
                o[c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
            o[3] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
        }
    }
    return out;
}

bool EncodePng(const ImageRGBA& image, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!CheckImage(image, "PNG encode")) return false;
    if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("PNG encoding failed");
        out.clear();
        return false;
    }
    return true;
}

bool EncodeJpeg(const ImageRGBA& image, int quality, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!CheckImage(image, "JPEG encode")) return false;
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    std::vector<std::uint8_t> rgb(count * 3);
    // JPEG has no alpha, so the fourth byte is dropped and the colour of a transparent pixel is
    // written as it stands.
    for (std::size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], &image.pixels[i * 4], 3);
    if (!stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 3, rgb.data(), std::clamp(quality, 1, 100))) {
        Log::Error("JPEG encoding failed");
        out.clear();
        return false;
    }
    return true;
}

std::optional<ImageRGBA> Decode(const std::uint8_t* bytes, std::size_t size) {
    // SDL takes the length as an int, so a larger size has to be refused before the cast below.
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("Cannot decode an image from " + std::to_string(size) + " bytes");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) {
        Log::Error(std::string("Could not read the image bytes: ") + SDL_GetError());
        return std::nullopt;
    }
    // The 1 tells SDL_image to close the stream itself, also when decoding fails.
    return FromSurface(IMG_Load_RW(rw, 1), "memory");
}

std::optional<ImageRGBA> LoadFile(const std::string& path) { return FromSurface(IMG_Load(path.c_str()), path); }

bool SavePng(const ImageRGBA& image, const std::string& path) {
    std::vector<std::uint8_t> png;
    // Encoding comes before opening, so an invalid image does not truncate a file that already
    // exists.
    if (!EncodePng(image, png)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("Could not open the file for writing", path);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing flushes what is still buffered, so a full disk may show only here. It is a statement
    // of its own so that the file is closed after a short write too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Log::Error("Could not write the PNG file", path);
        return false;
    }
    return true;
}

// in and out may be the same buffer, as in the ImageRGBA overload: alpha is read first and each
// channel depends only on itself. Colour 128 at alpha 128 becomes (16384 + 127) / 255 = 64.
void PremultiplyAlpha(const std::uint8_t* in, std::uint8_t* out, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount * 4; i += 4) {
        const unsigned a = in[i + 3];
        // Exact rounding of c * a / 255 for 8-bit values.
        for (int c = 0; c < 3; ++c) out[i + c] = static_cast<std::uint8_t>((in[i + c] * a + 127u) / 255u);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
}

void UnpremultiplyAlpha(const std::uint8_t* in, std::uint8_t* out, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount * 4; i += 4) {
        const unsigned a = in[i + 3];
        for (int c = 0; c < 3; ++c)
            out[i + c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (in[i + c] * 255u + a / 2) / a));
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
}

void PremultiplyAlpha(ImageRGBA& image) {
    if (!CheckImage(image, "Premultiply")) return;
    PremultiplyAlpha(image.pixels.data(), image.pixels.data(), image.pixels.size() / 4);
}

void UnpremultiplyAlpha(ImageRGBA& image) {
    if (!CheckImage(image, "Unpremultiply")) return;
    UnpremultiplyAlpha(image.pixels.data(), image.pixels.data(), image.pixels.size() / 4);
}

}  // namespace Engine::Gfx
