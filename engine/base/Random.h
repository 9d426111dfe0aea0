#pragma once
// Seedable randomness for gameplay. The static functions share one engine-wide stream, seeded
// from the system at start-up (so runs differ) until Seed() fixes it; tests always seed.
// A Generator is an independent stream with the same members.
//
// Ranges:
//   Range(float min, float max)  min and max both included. Range(a, a) is a.
//   Range(int min, int max)      min included, max excluded; min when max <= min.
//   Value()                      [0, 1], both ends included.
//   InsideUnitCircle()           uniform over the disc of radius 1 (edge included).
//   PerlinNoise1D(x)             [0, 1], smooth in x; the same for every seed and run.
//
// The numbers come from std::mt19937 through our own mapping (not <random>'s distributions),
// so a seed gives the same sequence with every compiler and library.
#include <cstdint>
#include <random>

#include "engine/base/Math.h"

namespace Engine {

class Random {
public:
    class Generator {
    public:
        Generator();  // seeded from the system
        explicit Generator(std::uint32_t seed) : engine_(seed) {}

        void Seed(std::uint32_t seed) { engine_.seed(seed); }
        float Range(float min, float max);
        int Range(int min, int max);
        float Value();
        Vec2 InsideUnitCircle();
        static float PerlinNoise1D(float x);

    private:
        std::mt19937 engine_;
    };

    static void Seed(std::uint32_t seed);
    static float Range(float min, float max);
    static int Range(int min, int max);
    static float Value();
    static Vec2 InsideUnitCircle();
    static float PerlinNoise1D(float x) { return Generator::PerlinNoise1D(x); }

    // The engine-wide stream itself.
    static Generator& Shared();
};

}  // namespace Engine
