#include "engine/base/Noise.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// A well-mixed hash of (lattice point, seed), so that neighbouring points and neighbouring
// seeds get unrelated slopes.
std::uint32_t Hash(std::int64_t i, std::uint32_t seed) {
    std::uint64_t x = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull + (static_cast<std::uint64_t>(seed) << 32 | seed);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<std::uint32_t>(x);
}

// The slope at a lattice point, uniform in [-1, 1].
float Slope(std::int64_t i, std::uint32_t seed) {
    return static_cast<float>(Hash(i, seed) >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float Noise::Perlin1D(float x, std::uint32_t seed) {
    if (!std::isfinite(x)) return 0.5f;
    const double cell = std::floor(static_cast<double>(x));
    const std::int64_t i = static_cast<std::int64_t>(cell);
    const float t = static_cast<float>(static_cast<double>(x) - cell);
    // Each end's slope line, blended by the quintic fade; with slopes in [-1, 1] the blend
    // stays within [-0.5, 0.5].
    const float a = Slope(i, seed) * t;
    const float b = Slope(i + 1, seed) * (t - 1.0f);
    const float n = a + (b - a) * Fade(t);
    return std::clamp(n + 0.5f, 0.0f, 1.0f);
}

}  // namespace Engine
