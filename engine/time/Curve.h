#pragma once
// Editor-made curves and gradients, evaluated at a ratio (tween eases, particle sizes, fades).
// They are records, so data files describe them in JSON. Keys are expected in ascending time;
// the evaluators never fail on odd data (unsorted, duplicate times, no keys).
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"

namespace Engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (value per unit of time)
    float outTangent = 0;  // slope leaving the key
    ENGINE_FIELDS(CurveKey, time, value, inTangent, outTangent)
};

struct AnimationCurve {
    std::vector<CurveKey> keys;
    ENGINE_FIELDS(AnimationCurve, keys)

    // Cubic Hermite between the two keys around t; the first value before the first key and the
    // last after the last one; 0 for no keys. A non-finite tangent makes a step that holds the
    // earlier key's value up to the next key.
    float Evaluate(float t) const;

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: an S from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

struct GradientColorKey {
    Color color;
    float time = 0;
    ENGINE_FIELDS(GradientColorKey, color, time)
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    ENGINE_FIELDS(GradientAlphaKey, alpha, time)
};

// Colour from the colour keys, alpha from the alpha keys, each blended linearly between keys
// and held beyond the ends. No colour keys reads as white; no alpha keys as opaque.
struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    ENGINE_FIELDS(Gradient, colorKeys, alphaKeys)

    Color Evaluate(float t) const;
};

}  // namespace Engine
