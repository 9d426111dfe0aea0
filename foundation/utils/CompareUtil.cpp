/*
 * Compares floats by testing whether a lies in the band from b - tolerance to b + tolerance.
 * IsEqual takes the tolerance from Epsilon, the AlmostEqual family from the caller. Vectors match
 * only when every component does, so the tolerance limits each axis and not the distance.
 */
#include "foundation/utils/CompareUtil.h"

#include <limits>

namespace Quellis::Utils {

namespace {
// For b = 2 and tolerance 0.5, a passes from 1.5 to 2.5. Testing against the two ends instead of
// |a - b| lets equal infinities pass, since their difference would be NaN.
bool Within(float a, float b, float tolerance) { return b - tolerance <= a && a <= b + tolerance; }
}  // namespace

float CompareUtil::Epsilon() {
    static const float epsilon = [] {
        // With flush-to-zero a denormal reads back as 0 and the smallest normal is what is kept.
        volatile float smallest = std::numeric_limits<float>::denorm_min();
        // The volatile read keeps the compiler from settling this test at build time, before the
        // processor mode is known.
        return smallest > 0.0f ? static_cast<float>(smallest) : std::numeric_limits<float>::min();
    }();
    return epsilon;
}

bool CompareUtil::IsEqual(float a, float b) { return Within(a, b, Epsilon()); }

bool CompareUtil::IsEqual(Engine::Vec2 a, Engine::Vec2 b) { return IsEqual(a.x, b.x) && IsEqual(a.y, b.y); }

bool CompareUtil::IsEqual(Engine::Vec3 a, Engine::Vec3 b) {
    return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z);
}

bool CompareUtil::IsEqual(Engine::Vec4 a, Engine::Vec4 b) {
    return IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z) && IsEqual(a.w, b.w);
}

bool CompareUtil::IsEqualRotation(Engine::Vec4 a, Engine::Vec4 b) {
    return IsEqual(a.w, b.w) && IsEqual(a.x, b.x) && IsEqual(a.y, b.y) && IsEqual(a.z, b.z);
}

bool CompareUtil::AlmostEqual(float a, float b, float tolerance) { return Within(a, b, tolerance); }

bool CompareUtil::AlmostEqual(Engine::Vec3 a, Engine::Vec3 b, float tolerance) {
    return Within(a.x, b.x, tolerance) && Within(a.y, b.y, tolerance) && Within(a.z, b.z, tolerance);
}

bool CompareUtil::AlmostEqualRotation(Engine::Vec4 a, Engine::Vec4 b, float tolerance) {
    return Within(a.w, b.w, tolerance) && Within(a.x, b.x, tolerance) && Within(a.y, b.y, tolerance) &&
           Within(a.z, b.z, tolerance);
}

}  // namespace Quellis::Utils
