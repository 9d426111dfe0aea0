#pragma once
// One-dimensional Perlin (gradient) noise: values in [0, 1], smooth in x (the first and
// second derivatives are continuous), 0.5 at every integer, and the same for a seed on every
// run, compiler and library. Different seeds give unrelated curves; use one per effect that
// should wander on its own (a flickering light, a swaying leaf).
//
// Random::PerlinNoise1D is the same noise with no seed to choose.
#include <cstdint>

namespace Engine {

class Noise {
public:
    explicit Noise(std::uint32_t seed = 0) : seed_(seed) {}

    std::uint32_t Seed() const { return seed_; }
    // [0, 1]; a non-finite x gives 0.5.
    float Perlin1D(float x) const { return Perlin1D(x, seed_); }
    static float Perlin1D(float x, std::uint32_t seed);

private:
    std::uint32_t seed_;
};

}  // namespace Engine
