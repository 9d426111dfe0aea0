/*
 * Checks float, vector and rotation comparison, exact and with a tolerance. Exact comparison
 * allows a difference of one tiny epsilon, so for ordinary numbers it means equality. NaN is equal
 * to nothing, itself included. Vectors and rotations are compared component by component, and one
 * component out of range makes the whole unequal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/utils/CompareUtil.h"

using Quellis::Utils::CompareUtil;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(CompareUtil, IsEqualIsExactInPractice) {
    struct Case {
        float a, b;
        bool equal;
    };
    // Floats near 0.1 lie about 7.5e-9 apart, so adding 1e-7 moves about 13 steps away. The
    // smallest subnormal differs from zero by exactly itself, so a difference equal to epsilon has
    // to pass.
    const Case cases[] = {
        {0.1f, 0.1f, true},
        {0.1f, 0.1f + 1e-7f, false},
        {1.0f, std::nextafter(1.0f, 2.0f), false},
        {0.0f, -0.0f, true},
        {std::numeric_limits<float>::denorm_min(), 0.0f, true},  // within one epsilon
        {kNaN, kNaN, false},
        {kNaN, 1.0f, false},
        {1.0f, kNaN, false},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareUtil::IsEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;

    const float eps = CompareUtil::Epsilon();
    // Both the smallest subnormal and the smallest normal float are accepted as epsilon.
    EXPECT_TRUE(eps == std::numeric_limits<float>::denorm_min() || eps == std::numeric_limits<float>::min());
}

TEST(CompareUtil, AlmostEqualIncludesBothEnds) {
    struct Case {
        float a, b, tolerance;
        bool equal;
    };
    // The row with -2, -2.5 and 0.5 hits the limit exactly, since these values have no rounding
    // error in binary. A NaN tolerance rejects even equal values, and a NaN value fails even with
    // a tolerance of 10.
    const Case cases[] = {
        {1.0f, 1.05f, 0.05f, true}, {1.05f, 1.0f, 0.05f, true}, {1.0f, 1.06f, 0.05f, false},
        {-2.0f, -2.5f, 0.5f, true}, {1.0f, 1.0f, 0.0f, true},   {1.0f, 1.0f, kNaN, false},
        {kNaN, 1.0f, 10.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareUtil::AlmostEqual(c.a, c.b, c.tolerance), c.equal) << c.a << " vs " << c.b << " ± " << c.tolerance;
}

TEST(CompareUtil, VectorsAndRotationsNeedEveryComponent) {
    EXPECT_TRUE(CompareUtil::IsEqual(Vec2{1, 2}, Vec2{1, 2}));
    EXPECT_FALSE(CompareUtil::IsEqual(Vec2{1, 2}, Vec2{1, 2.0001f}));
    EXPECT_FALSE(CompareUtil::IsEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.0001f}));
    EXPECT_FALSE(CompareUtil::IsEqual(Vec4{1, 2, 3, 4}, Vec4{1, 2, 3, 4.0001f}));
    EXPECT_FALSE(CompareUtil::IsEqual(Vec3{kNaN, 0, 0}, Vec3{kNaN, 0, 0}));
    // In float, 1.1f - 1 comes out slightly above 0.1f, so the tolerance gets a little extra room.
    EXPECT_TRUE(CompareUtil::AlmostEqual(Vec3{1, 2, 3}, Vec3{1.1f, 1.9f, 3.1f}, 0.1f + 1e-6f));
    EXPECT_FALSE(CompareUtil::AlmostEqual(Vec3{1, 2, 3}, Vec3{1, 2, 3.2f}, 0.1f));

    // The same turn written with every component negated is not the same quaternion here.
    const Vec4 q{0.5f, -0.5f, 0.5f, 0.5f};
    const Vec4 negated{-0.5f, 0.5f, -0.5f, -0.5f};
    EXPECT_TRUE(CompareUtil::IsEqualRotation(q, q));
    EXPECT_FALSE(CompareUtil::IsEqualRotation(q, negated));
    // Each component differs by 1, which is well beyond 0.5, although both describe the same turn.
    EXPECT_FALSE(CompareUtil::AlmostEqualRotation(q, negated, 0.5f));
    EXPECT_TRUE(CompareUtil::AlmostEqualRotation(q, Vec4{0.55f, -0.45f, 0.5f, 0.5f}, 0.06f));
}

}  // namespace
