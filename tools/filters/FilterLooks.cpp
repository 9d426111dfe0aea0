#include "FilterLooks.h"

#include <algorithm>

namespace FilterTool {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Rgb Clamp(Rgb c) { return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)}; }
float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Afternoon sun: reds lifted, blues held back a little.
Rgb Warm(Rgb c) { return Clamp({c.r * 1.06f + 0.04f, c.g * 1.01f + 0.015f, c.b * 0.84f}); }

// A fresh morning: reds eased, a light blue over everything.
Rgb Cool(Rgb c) { return Clamp({c.r * 0.88f, c.g * 0.97f + 0.015f, c.b * 1.05f + 0.06f}); }

// An old photograph: brown tones, a little softer contrast.
Rgb Sepia(Rgb c) {
    const Rgb toned{0.393f * c.r + 0.769f * c.g + 0.189f * c.b, 0.349f * c.r + 0.686f * c.g + 0.168f * c.b,
                    0.272f * c.r + 0.534f * c.g + 0.131f * c.b};
    const Rgb mixed = Mix(c, Clamp(toned), 0.85f);
    return Clamp({mixed.r * 0.94f + 0.03f, mixed.g * 0.94f + 0.03f, mixed.b * 0.94f + 0.03f});
}

// Sunset: violet shadows, rose and orange lights.
Rgb Dusk(Rgb c) {
    const Rgb tint = Mix(Rgb{0.62f, 0.48f, 0.70f}, Rgb{1.08f, 0.84f, 0.74f}, Luma(c));
    return Clamp({c.r * tint.r + 0.02f, c.g * tint.g + 0.01f, c.b * tint.b + 0.03f});
}

// Moonlight: darker, paler, blue; still bright enough to find things in.
Rgb Night(Rgb c) {
    const float y = Luma(c);
    const Rgb pale = Mix(c, Rgb{y, y, y}, 0.45f);
    return Clamp({pale.r * 0.55f + 0.03f, pale.g * 0.66f + 0.04f, pale.b * 0.92f + 0.09f});
}

}  // namespace

const std::vector<FilterLook>& Looks() {
    static const std::vector<FilterLook> looks = {
        {"NO_LUT", "NoFilter", nullptr}, {"Warm", "Warm", Warm},    {"Cool", "Cool", Cool},
        {"Sepia", "Sepia", Sepia},       {"Dusk", "Dusk", Dusk},    {"Night", "Night", Night},
    };
    return looks;
}

}  // namespace FilterTool
