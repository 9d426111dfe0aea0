#include "engine/base/Random.h"

#include <chrono>
#include <cmath>

namespace Engine {
namespace {

std::uint32_t SystemSeed() {
    std::uint32_t seed = static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= device();
    } catch (...) {
        // No system entropy here: the clock alone still differs between runs.
    }
    return seed;
}

// A hash of the lattice point: the noise needs a gradient per integer that never depends on
// the seed.
std::uint32_t HashLattice(std::int64_t i) {
    std::uint64_t x = static_cast<std::uint64_t>(i) + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<std::uint32_t>(x);
}

float Gradient(std::int64_t i) {
    // Uniform in [-1, 1].
    return static_cast<float>(HashLattice(i) >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

Random::Generator::Generator() : engine_(SystemSeed()) {}

float Random::Generator::Value() {
    // 24 bits, divided by the largest value so that both 0 and 1 can come out.
    return static_cast<float>(engine_() >> 8) / 16777215.0f;
}

float Random::Generator::Range(float min, float max) {
    // lerp is exact at both ends and stays between them.
    return std::lerp(min, max, Value());
}

int Random::Generator::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Reject the low values that would make some results likelier than others.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
    std::uint32_t x = 0;
    do {
        x = static_cast<std::uint32_t>(engine_());
    } while (x < threshold);
    return static_cast<int>(static_cast<std::int64_t>(min) + (x % span));
}

Vec2 Random::Generator::InsideUnitCircle() {
    // Rejection from the square keeps the density flat over the disc.
    while (true) {
        const Vec2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

float Random::Generator::PerlinNoise1D(float x) {
    if (!std::isfinite(x)) return 0.5f;
    const double cell = std::floor(static_cast<double>(x));
    const std::int64_t i = static_cast<std::int64_t>(cell);
    const float t = static_cast<float>(static_cast<double>(x) - cell);
    // Gradient noise: each lattice point's slope, blended with a quintic fade. It lies in
    // [-0.5, 0.5] for slopes in [-1, 1].
    const float a = Gradient(i) * t;
    const float b = Gradient(i + 1) * (t - 1.0f);
    const float n = a + (b - a) * Fade(t);
    return Clamp01(n + 0.5f);
}

Random::Generator& Random::Shared() {
    static Generator shared;
    return shared;
}

void Random::Seed(std::uint32_t seed) { Shared().Seed(seed); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }
float Random::Value() { return Shared().Value(); }
Vec2 Random::InsideUnitCircle() { return Shared().InsideUnitCircle(); }

}  // namespace Engine
