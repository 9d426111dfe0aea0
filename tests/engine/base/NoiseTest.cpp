/*
 * Samples one-dimensional noise curves and checks their bounds, smoothness and dependence on the
 * seed. Most tests run Sweep over a stretch of the axis and compare neighbouring samples or whole
 * curves, while the others probe single points such as whole numbers, huge values and NaN.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Noise.h"

namespace {

using namespace Engine;

// Takes samples from from up to but not including to. x grows by repeated addition, so two sweeps
// with equal arguments visit exactly the same points and can be compared index by index.
std::vector<float> Sweep(const Noise& noise, float from, float to, float step) {
    std::vector<float> out;
    for (float x = from; x < to; x += step) out.push_back(noise.Perlin1D(x));
    return out;
}

TEST(Noise, StaysInRangeAndMovesWithoutJumps) {
    for (std::uint32_t seed : {0u, 1u, 77u, 0xFFFFFFFFu}) {
        const Noise noise(seed);
        const std::vector<float> v = Sweep(noise, -40.0f, 40.0f, 0.002f);
        // Each starts at the opposite bound, so the first sample replaces both.
        float lo = 1, hi = 0;
        for (std::size_t i = 0; i < v.size(); ++i) {
            ASSERT_GE(v[i], 0.0f) << seed;
            ASSERT_LE(v[i], 1.0f) << seed;
            // The slope stays below 2 per unit, so a step of 0.002 moves it less than 0.004.
            if (i > 0) {
                ASSERT_LT(std::abs(v[i] - v[i - 1]), 0.004f) << "seed " << seed << " at " << i;
            }
            lo = std::min(lo, v[i]);
            hi = std::max(hi, v[i]);
        }
        EXPECT_GT(hi - lo, 0.4f) << "seed " << seed << " is nearly flat";
    }
}

TEST(Noise, IsContinuousAcrossLatticePointsAndHalfAtThem) {
    const Noise noise(9);
    for (int i = -5; i <= 5; ++i) {
        const float x = static_cast<float>(i);
        EXPECT_FLOAT_EQ(noise.Perlin1D(x), 0.5f) << x;
        // nextafter gives the closest float below x, which lies in the cell to the left, so this
        // compares the two cells where they meet.
        EXPECT_NEAR(noise.Perlin1D(std::nextafter(x, -INFINITY)), 0.5f, 1e-4f) << x;
        EXPECT_NEAR(noise.Perlin1D(x - 1e-3f), noise.Perlin1D(x + 1e-3f), 5e-3f) << x;
    }
}

TEST(Noise, SameSeedSameCurveOtherSeedOtherCurve) {
    const std::vector<float> a = Sweep(Noise(42), -10.0f, 10.0f, 0.1f);
    EXPECT_EQ(Sweep(Noise(42), -10.0f, 10.0f, 0.1f), a);
    EXPECT_EQ(Noise::Perlin1D(3.3f, 42), Noise(42).Perlin1D(3.3f));

    const std::vector<float> b = Sweep(Noise(43), -10.0f, 10.0f, 0.1f);
    double difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) difference += std::abs(a[i] - b[i]);
    EXPECT_GT(difference / static_cast<double>(a.size()), 0.03) << "neighbouring seeds must not share a curve";
}

TEST(Noise, OddInputStaysInRange) {
    const Noise noise(5);
    // 3e9 lies beyond the largest 32-bit int, 2147483647, so a plain cast to int would be
    // undefined there.
    for (float x : {1e6f + 0.5f, -1e7f, 3e9f, -3e9f, std::nanf(""), INFINITY, -INFINITY}) {
        const float v = noise.Perlin1D(x);
        // NaN fails both comparisons, so this also rejects a NaN result.
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << x;
    }
}

}  // namespace
