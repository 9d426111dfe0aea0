#pragma once
// CPU-side RGBA images: resizing, PNG/JPEG encoding (stb_image_write) and decoding
// (SDL2_image). No GL here, so tools can use it without a device.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Gfx {

struct ImageRGBA {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA32, row 0 = top
    bool IsValid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

// Bilinear with pixel centres aligned; colour is weighted by alpha so transparent pixels do
// not bleed their (meaningless) colour into the edges. An empty image on bad input.
ImageRGBA ResizeBilinear(const ImageRGBA& image, int width, int height);

bool EncodePng(const ImageRGBA& image, std::vector<std::uint8_t>& out);
// quality 1..100; alpha is dropped.
bool EncodeJpeg(const ImageRGBA& image, int quality, std::vector<std::uint8_t>& out);
// Any format SDL2_image reads, converted to RGBA32.
std::optional<ImageRGBA> Decode(const std::uint8_t* bytes, std::size_t size);
std::optional<ImageRGBA> LoadFile(const std::string& path);
bool SavePng(const ImageRGBA& image, const std::string& path);

// Straight <-> premultiplied alpha, pixelCount RGBA pixels; in and out may be the same buffer.
// Textures hold premultiplied colour (so filtering never pulls the colour of transparent texels
// into an edge); files and CPU images stay straight, so a picture read back from a target
// drawn with premultiplied blending goes through UnpremultiplyAlpha before it is encoded.
void PremultiplyAlpha(const std::uint8_t* in, std::uint8_t* out, std::size_t pixelCount);
void UnpremultiplyAlpha(const std::uint8_t* in, std::uint8_t* out, std::size_t pixelCount);
void PremultiplyAlpha(ImageRGBA& image);
void UnpremultiplyAlpha(ImageRGBA& image);

}  // namespace Engine::Gfx
