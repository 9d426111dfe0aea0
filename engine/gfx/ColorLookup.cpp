/*
 * Computes the identity strip in memory and can upload it as a texture; IdentityPixels alone
 * checks the size, and its empty result is how Identity learns of a bad one.
 */
#include "engine/gfx/ColorLookup.h"

#include <string>

#include "engine/base/Log.h"

namespace Engine::Gfx::ColorLookup {

std::vector<std::uint8_t> IdentityPixels(int size) {
    if (size < 2 || size > 64) return {};
    const int n = size, width = n * n;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * n * 4);
    // Spreads 0..n-1 over 0..255, rounded so that both ends are exact: for n = 32, step 1 gives
    // (255 + 15) / 31 = 8 and step 31 gives 255.
    auto level = [n](int i) { return static_cast<std::uint8_t>((i * 255 + (n - 1) / 2) / (n - 1)); };
    for (int row = 0; row < n; ++row) {
        const int green = n - 1 - row;  // the top row is full green
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * width + x) * 4];
            p[0] = level(x % n);
            p[1] = level(green);
            p[2] = level(x / n);
            p[3] = 255;
        }
    }
    return rgba;
}

std::shared_ptr<Texture> Identity(int size) {
    const std::vector<std::uint8_t> pixels = IdentityPixels(size);
    if (pixels.empty()) {
        Log::Error("A colour lookup size must be 2 to 64, not " + std::to_string(size));
        return nullptr;
    }
    return Texture::FromPixels(size * size, size, pixels.data(), true);
}

}  // namespace Engine::Gfx::ColorLookup
