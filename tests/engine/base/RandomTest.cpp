/*
 * Checks the random generator, its smooth noise and the guid text. The generator tests fix a seed
 * first, so their statistical checks give the same result on every run. Draws is the common probe
 * for repeatable sequences, used on both the shared generator and private ones. The guid tests
 * show that reseeding the gameplay generator doesn't make guids repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/Random.h"

namespace {

using namespace Engine;

// A mixed draw from every kind of call, so a change in any of them shows.
std::vector<float> Draws(Random::Generator& g) {
    // Each round makes its calls in separate statements, so their order is fixed and equal seeds
    // must give equal lists. One round adds five numbers, 100 in all.
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(g.Value());
        out.push_back(g.Range(-10.0f, 10.0f));
        out.push_back(static_cast<float>(g.Range(0, 1000)));
        const Vec2 p = g.InsideUnitCircle();
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

TEST(Random, SeededSequencesRepeat) {
    Random::Seed(1234);
    const std::vector<float> first = Draws(Random::Shared());
    Random::Seed(1234);
    EXPECT_EQ(Draws(Random::Shared()), first);
    Random::Seed(1235);
    EXPECT_NE(Draws(Random::Shared()), first);

    Random::Generator own(1234);
    EXPECT_EQ(Draws(own), first);

    // A private stream leaves the shared one alone.
    Random::Seed(7);
    const float expected = Random::Value();
    Random::Seed(7);
    Random::Generator other(99);
    // These draws fall between the reseeding and the next shared value. If the two generators had
    // state in common, that value would shift.
    Draws(other);
    EXPECT_EQ(Random::Value(), expected);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random::Seed(1);
    // Near 100, neighbouring floats are about 0.0000076 apart, so the narrow range holds only some
    // 13 steps and rounding can land on its upper end. That is why the float range includes both
    // ends, unlike the int one.
    const std::pair<float, float> ranges[] = {{0, 1}, {-5, -2}, {-1, 1}, {1e-3f, 2e-3f}, {100, 100.0001f}, {-1e30f, 1e30f}};
    for (const auto& [lo, hi] : ranges) {
        for (int i = 0; i < 2000; ++i) {
            const float v = Random::Range(lo, hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    for (float a : {0.0f, -3.5f, 0.1f, 1e30f}) EXPECT_EQ(Random::Range(a, a), a);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, IntRangeNeverReturnsMax) {
    Random::Seed(2);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) seen.insert(Random::Range(0, 4));
    // Comparing the whole set checks two things: 4 never comes up, and each of the other values
    // does. With 4000 draws a missing value would be no accident.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

    seen.clear();
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(-3, -1));
    EXPECT_EQ(seen, (std::set<int>{-3, -2}));

    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives its first argument back.
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);

    // The widest range must not overflow.
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which doesn't fit in an int, so it can't be computed as max -
        // min in that type.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, InsideUnitCircleIsUniformOverTheDisc) {
    Random::Seed(3);
    const int n = 20000;
    int inner = 0, right = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        inner += p.Magnitude() < 0.5f;
        right += p.x > 0;
    }
    // A quarter of the area lies within radius 0.5 (a uniform radius would put half there).
    EXPECT_NEAR(inner / double(n), 0.25, 0.02);
    EXPECT_NEAR(right / double(n), 0.5, 0.02);
}

TEST(Random, PerlinNoiseIsSmoothBoundedAndSeedFree) {
    Random::Seed(10);
    std::vector<float> sweep;
    for (float x = -50.0f; x < 50.0f; x += 0.01f) sweep.push_back(Random::PerlinNoise1D(x));
    Random::Seed(11);
    float lo = 1, hi = 0;
    int i = 0;
    // x is built up just as in the first sweep, so it carries the same rounding and sample i
    // belongs to the same point.
    for (float x = -50.0f; x < 50.0f; x += 0.01f, ++i) {
        const float v = Random::PerlinNoise1D(x);
        ASSERT_EQ(v, sweep[i]) << x;  // same for every seed
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        if (i > 0) {
            ASSERT_LT(std::abs(v - sweep[i - 1]), 0.05f) << x;  // no jumps, also across cells
        }
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GT(hi - lo, 0.4f);  // and not flat
    for (float x : {1e6f + 0.5f, -1e7f, 3e9f, std::nanf(""), INFINITY}) {
        const float v = Random::PerlinNoise1D(x);
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << x;
    }
}

TEST(Guid, NewTextIsLowerCaseVersion4) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string g = Guid::NewText();
        ASSERT_EQ(g.size(), 36u);
        ASSERT_TRUE(Guid::IsValidText(g)) << g;
        EXPECT_EQ(g[14], '4') << g;
        EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos) << g;
        for (char c : g) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-') << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 500u);
}

TEST(Guid, IgnoresTheGameplaySeed) {
    Random::Seed(5);
    const std::string a = Guid::NewText();
    Random::Seed(5);
    // If guids came from the gameplay generator, the same seed would give the same text twice.
    EXPECT_NE(Guid::NewText(), a);
}

TEST(Guid, IsValidTextChecksTheForm) {
    // Apart from the empty text and the two with a digit too few or too many, the bad texts have
    // the right length of 36. They fail on a misplaced or wrong separator or on a character that
    // isn't a hex digit, so checking the length alone is not enough.
    const std::pair<const char*, bool> cases[] = {
        {"123e4567-e89b-42d3-a456-426614174000", true},
        {"123E4567-E89B-12D3-A456-426614174000", true},  // upper case, version 1
        {"123e4567-e89b-42d3-a456-42661417400", false},
        {"123e4567-e89b-42d3-a456-4266141740000", false},
        {"123e4567e-89b-42d3-a456-426614174000", false},
        {"123e4567-e89b-42d3-a456-42661417400g", false},
        {"{23e4567-e89b-42d3-a456-42661417400}", false},
        {"123e4567_e89b_42d3_a456_426614174000", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(Guid::IsValidText(text), valid) << text;
}

}  // namespace
