#include "engine/time/Curve.h"

#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// The pair of keys around t as (index of the later key, ratio between the two), or index 0
// when t is at or before the first key and keys.size() when at or after the last. Written as a
// scan so that unsorted data gives some answer rather than a broken search.
template <class Key>
std::size_t FindSegment(const std::vector<Key>& keys, float t, float& ratio) {
    ratio = 0;
    if (!(t > keys.front().time)) return 0;  // NaN lands here too
    if (t >= keys.back().time) return keys.size();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < t) continue;
        const float span = keys[i].time - keys[i - 1].time;
        ratio = span > 0 ? Clamp01((t - keys[i - 1].time) / span) : 1.0f;
        return i;
    }
    return keys.size();
}

}  // namespace

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    float s = 0;
    const std::size_t i = FindSegment(keys, t, s);
    if (i == 0) return keys.front().value;
    if (i == keys.size()) return keys.back().value;
    const CurveKey& a = keys[i - 1];
    const CurveKey& b = keys[i];
    if (s >= 1) return b.value;
    const float span = b.time - a.time;
    const float m0 = a.outTangent * span;
    const float m1 = b.inTangent * span;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return a.value;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (3 * s2 - 2 * s3) * b.value + (s3 - s2) * m1;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{{t0, v0, 0, slope}, {t1, v1, slope, 0}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{{t0, v0, 0, 0}, {t1, v1, 0, 0}}};
}

Color Gradient::Evaluate(float t) const {
    Color out = Color::White();
    if (!colorKeys.empty()) {
        float s = 0;
        const std::size_t i = FindSegment(colorKeys, t, s);
        if (i == 0)
            out = colorKeys.front().color;
        else if (i == colorKeys.size())
            out = colorKeys.back().color;
        else
            out = s >= 1 ? colorKeys[i].color : Color::Lerp(colorKeys[i - 1].color, colorKeys[i].color, s);
    }
    out.a = 1;
    if (!alphaKeys.empty()) {
        float s = 0;
        const std::size_t i = FindSegment(alphaKeys, t, s);
        if (i == 0)
            out.a = alphaKeys.front().alpha;
        else if (i == alphaKeys.size())
            out.a = alphaKeys.back().alpha;
        else
            out.a = s >= 1 ? alphaKeys[i].alpha : Lerp(alphaKeys[i - 1].alpha, alphaKeys[i].alpha, s);
    }
    return out;
}

}  // namespace Engine
