/*
 * Computes easing curves by formula and turns eases into names and back. Evaluate settles the end
 * points first, so its formulas see only ratios strictly between 0 and 1. The name functions use
 * the enumerator as an index into kNames, so a new ease needs its name at the matching position as
 * well as a case in Evaluate.
 */
#include "engine/time/Easing.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/base/Math.h"

namespace Engine {

namespace {

constexpr float kBack = 1.70158f;             // overshoot of the Back eases (about 10%)
constexpr float kBackInOut = kBack * 1.525f;  // same overshoot when split over two halves
// Radians per unit of the sine's argument, which grows by 10 over the tween, so one full swing
// takes 0.3 of it.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;

float OutBounce(float t) {
    // Four parabolic hops, each lower than the last.
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        // Shifting t to the middle of the hop puts its low point there: 0.75 at t = 1.5/2.75, and
        // 1 again at both ends.
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Indexed by the enumerator, in declaration order.
constexpr std::array<std::string_view, 17> kNames = {
    "Linear",    "InSine",  "OutSine",   "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad", "InCubic", "OutCubic",  "InOutCubic", "OutBack",   "OutBounce",
    "OutElastic", "InBack", "InOutBack", "InBounce",   "InElastic",
};
// Counts up to InElastic, which therefore has to stay the last enumerator.
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InElastic) + 1, "one name per ease");

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, so the result does not depend on the locale.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The end points are answered up front so that every ease lands exactly, whatever the
    // rounding of its formula.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // u falls from 1 to 0 over the second half, mirroring the first: t = 0.75 gives u =
            // 0.5 and a result of 0.875.
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u * 0.5f;
        }
        // Below 0 until t is about 0.63, where the bracket changes sign.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutElastic:
            // The power term shrinks the swing around 1: at t = 0.5 it is 1/32 and the sine is
            // 0.5, giving about 1.016.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    }
    return t;  // an out-of-range value cast to Ease
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (SameLetters(name, kNames[i])) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A negative value turns into a huge index here, so it gets the fallback too, in line with
    // Evaluate returning t.
    return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace Engine
