/*
 * Turns a look's colour function into two images. Strip grades the pixels of an identity lookup
 * strip one by one, while Thumbnail samples a scene that Garden computes from coordinates, grades
 * each sample and averages them. Both work on floats in 0..1 and go back to bytes through ToByte,
 * and both keep the colours as they are when the look has no grade function.
 */
#include "FilterPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/gfx/ColorLookup.h"

namespace FilterTool {

namespace {

// Clamps before the cast, so that a value outside 0..1 cannot wrap round; 0.5 gives 127.5 and
// rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
Rgb Hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}
Rgb Lerp(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// One sample of the garden at (x, y) in 0..1, y down: sky, sun, two hills, a cottage with a
// red roof, a tree and a few flowers, so every filter shows on blues, greens, reds and skin
// tones alike.
Rgb Garden(float x, float y) {
    // The first shape that holds the point returns its colour, so the tests run from front to
    // back.
    auto inCircle = [&](float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
    // The cottage and the tree stand in front of the hills.
    if (x >= 0.18f && x <= 0.44f && y >= 0.56f && y <= 0.78f) {
        if (x >= 0.27f && x <= 0.35f && y >= 0.66f) return Hex(0x7a4a2a);                           // door
        if (x >= 0.21f && x <= 0.26f && y >= 0.60f && y <= 0.65f) return Hex(0xbfe6ff);             // window
        return Hex(0xf3e3c3);                                                                        // walls
    }
    if (y >= 0.40f && y < 0.56f) {
        // The half width grows from 0 at the ridge to 0.16 at the eaves: there the roof spans 0.15
        // to 0.47, 0.03 beyond the walls on each side.
        const float half = (y - 0.40f) / 0.16f * 0.16f;  // a roof 0.32 wide at the eaves
        if (std::abs(x - 0.31f) <= half) return Hex(0xc8443a);
    }
    if (x >= 0.70f && x <= 0.75f && y >= 0.56f && y <= 0.80f) return Hex(0x7b5234);  // trunk
    if (inCircle(0.725f, 0.48f, 0.13f)) return inCircle(0.69f, 0.44f, 0.05f) ? Hex(0x5fb04a) : Hex(0x3f8f3a);
    for (const float fx : {0.10f, 0.52f, 0.60f, 0.88f}) {
        // The flower's centre is tested before its petals, whose larger circle would cover it.
        if (inCircle(fx, 0.86f, 0.022f)) return Hex(0xffd23f);
        if (inCircle(fx, 0.86f, 0.045f)) return fx < 0.55f ? Hex(0xf06ba8) : Hex(0xffffff);
    }
    // Stays within 0.67 to 0.77, so the division below cannot meet zero.
    const float nearHill = 0.72f + 0.05f * std::sin(x * 5.0f + 0.6f);
    if (y >= nearHill) return Lerp(Hex(0x6cc04a), Hex(0x3d8a34), (y - nearHill) / (1.0f - nearHill));
    const float farHill = 0.58f - 0.10f * std::sin(x * 3.2f + 0.9f);
    if (y >= farHill) return Hex(0x8fcf6a);
    if (inCircle(0.80f, 0.20f, 0.09f)) return Hex(0xffe27a);
    if (inCircle(0.80f, 0.20f, 0.13f)) return Lerp(Hex(0xfff1b8), Hex(0x9fd3f5), 0.35f);
    return Lerp(Hex(0x5fb2ef), Hex(0xd4ecfb), y / farHill);
}

}  // namespace

Engine::Gfx::ImageRGBA Strip(const FilterLook& look) {
    Engine::Gfx::ImageRGBA image;
    image.width = kStripSize * kStripSize;
    image.height = kStripSize;
    image.pixels = Engine::Gfx::ColorLookup::IdentityPixels(kStripSize);
    if (!look.grade) return image;
    // Steps over whole RGBA pixels; the alpha byte keeps its value from the identity strip.
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        std::uint8_t* p = &image.pixels[i];
        const Rgb graded = look.grade({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f});
        p[0] = ToByte(graded.r);
        p[1] = ToByte(graded.g);
        p[2] = ToByte(graded.b);
    }
    return image;
}

Engine::Gfx::ImageRGBA Thumbnail(const FilterLook& look) {
    constexpr int n = kThumbnailSize;
    constexpr int kSamples = 4;  // per side, for smooth edges
    constexpr float kCorner = 0.12f;
    Engine::Gfx::ImageRGBA image;
    image.width = image.height = n;
    image.pixels.resize(static_cast<std::size_t>(n) * n * 4);
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            Rgb sum;
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples lie in the middle of their sub-cells: the first is at 0.125 / 128.
                    const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / n;
                    const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / n;
                    // Rounded corners: outside them the picture is clear.
                    const float cx = std::clamp(x, kCorner, 1 - kCorner), cy = std::clamp(y, kCorner, 1 - kCorner);
                    // (cx, cy) is the nearest point of the inner square, so only a corner can be
                    // further away than kCorner: at (0, 0) the squared distance is 0.0288 against
                    // 0.0144.
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > kCorner * kCorner) continue;
                    Rgb c = Garden(x, y);
                    if (look.grade) c = look.grade(c);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    ++inside;
                }
            }
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(py) * n + px) * 4];
            // Colour is averaged over the inside samples alone, so clear ones do not darken the
            // rim; alpha carries the coverage, 8 of 16 giving 128. The 1 avoids dividing by zero
            // in a clear pixel.
            const float count = inside > 0 ? static_cast<float>(inside) : 1.0f;
            p[0] = ToByte(sum.r / count);
            p[1] = ToByte(sum.g / count);
            p[2] = ToByte(sum.b / count);
            p[3] = ToByte(static_cast<float>(inside) / (kSamples * kSamples));
        }
    }
    return image;
}

}  // namespace FilterTool
