#pragma once
// Tolerance comparisons of numbers, vectors and rotations. Every test is inclusive at both
// ends and false when a value is NaN. Rotations are quaternions kept in a Vec4 (x, y, z, w);
// they are compared in the order w, x, y, z.
#include "engine/base/Math.h"

namespace Quellis::Utils {

class CompareUtil {
public:
    // The smallest positive float this processor keeps: the smallest denormal, or the smallest
    // normal value when denormals are flushed to zero. IsEqual is therefore exact equality in
    // practice (with +0 equal to -0).
    static float Epsilon();

    static bool IsEqual(float a, float b);
    static bool IsEqual(Engine::Vec2 a, Engine::Vec2 b);
    static bool IsEqual(Engine::Vec3 a, Engine::Vec3 b);
    static bool IsEqual(Engine::Vec4 a, Engine::Vec4 b);
    // Same test as the Vec4 form; named apart so a call site says it compares rotations.
    static bool IsEqualRotation(Engine::Vec4 a, Engine::Vec4 b);

    static bool AlmostEqual(float a, float b, float tolerance);
    static bool AlmostEqual(Engine::Vec3 a, Engine::Vec3 b, float tolerance);
    static bool AlmostEqualRotation(Engine::Vec4 a, Engine::Vec4 b, float tolerance);
};

}  // namespace Quellis::Utils
