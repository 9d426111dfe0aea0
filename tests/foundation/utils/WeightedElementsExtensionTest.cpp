/*
 * Checks random picks in proportion to weight. A draw between 0 and the total weight, both ends
 * included, is turned into an element by walking the list and taking the first one whose running
 * sum reaches the draw. The walk is tested with given draws, then the random picks with fixed
 * seeds. Lists of pointers give null when empty, and arrays of plain values work too.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "foundation/utils/WeightedElementsExtension.h"

using Quellis::Utils::IWeightedElement;
using Quellis::Utils::WeightedElementsExtension;

namespace {

struct Tier : IWeightedElement {
    explicit Tier(float w = 0) : weight(w) {}
    float Weight() const override { return weight; }
    float weight;
};

using Tiers = std::vector<std::shared_ptr<Tier>>;

Tiers Make(std::initializer_list<float> weights) {
    Tiers tiers;
    for (float w : weights) tiers.push_back(std::make_shared<Tier>(w));
    return tiers;
}

// First outputs of std::mt19937 for these seeds map to a draw of exactly 0 and exactly 1.
constexpr std::uint32_t kSeedDrawingZero = 68341133;
// Both seeds depend on the generator and on how its output is mapped to a draw; if either changes,
// new seeds must be found.
constexpr std::uint32_t kSeedDrawingOne = 14784396;

TEST(WeightedElements, TheWalkTakesTheFirstRunningSumThatReachesTheDraw) {
    const Tiers tiers = Make({1, 3, 0});
    struct Case {
        float r;
        int expected;  // index, -1 for none
    };
    // The running sums are 1, 4 and 4. A draw of 1 still belongs to the first element and 1.0001
    // to the second. A draw of 4 is reached at the second, so the weightless third is never taken,
    // and 4.5 exceeds the total and finds nothing.
    const Case cases[] = {{0.0f, 0}, {1.0f, 0}, {1.0001f, 1}, {4.0f, 1}, {4.5f, -1}};
    for (const Case& c : cases) {
        const auto picked = WeightedElementsExtension::ElementForDraw(tiers, c.r);
        EXPECT_EQ(picked, c.expected < 0 ? nullptr : tiers[static_cast<std::size_t>(c.expected)]) << c.r;
    }
    const Tiers zeroFirst = Make({0, 2});
    // A weightless element in first place has the sum 0, which reaches a draw of exactly 0 but
    // nothing above it.
    EXPECT_EQ(WeightedElementsExtension::ElementForDraw(zeroFirst, 0.0f), zeroFirst[0]);
    EXPECT_EQ(WeightedElementsExtension::ElementForDraw(zeroFirst, 1e-6f), zeroFirst[1]);
    EXPECT_EQ(WeightedElementsExtension::GetWeightedRandomElement(Tiers{}), nullptr);
}

TEST(WeightedElements, BothEndsOfTheDrawAreReachable) {
    // Draw 0: the weightless first element is the one taken.
    Engine::Random::Generator zero(kSeedDrawingZero);
    const Tiers zeroFirst = Make({0, 2});
    EXPECT_EQ(WeightedElementsExtension::GetWeightedRandomElement(zeroFirst, zero), zeroFirst[0]);
    // Draw the total: the first element whose running sum reaches it, never the empty value.
    Engine::Random::Generator one(kSeedDrawingOne);
    const Tiers tiers = Make({1, 3, 0});
    // The draw equals the total of 4, and the sum first reaches 4 at the second element.
    EXPECT_EQ(WeightedElementsExtension::GetWeightedRandomElement(tiers, one), tiers[1]);
}

TEST(WeightedElements, DrawsFollowTheWeights) {
    Engine::Random::Generator generator(12345);
    const Tiers tiers = Make({1, 3, 0});
    int counts[3] = {0, 0, 0};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        const auto picked = WeightedElementsExtension::GetWeightedRandomElement(tiers, generator);
        for (int k = 0; k < 3; ++k)
            if (picked == tiers[static_cast<std::size_t>(k)]) ++counts[k];
    }
    // Weight 1 of a total of 4 gives a share of 0.25.
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.25, 0.015);
    EXPECT_EQ(counts[2], 0);
    // If a draw had given null, the two counts would not add up to the number of draws.
    EXPECT_EQ(counts[0] + counts[1], draws);

    // Values too, and arrays, through the shared stream.
    Engine::Random::Seed(7);
    const std::array<Tier, 2> values{Tier(0), Tier(1)};
    // The sums are 0 and 1, so any draw above 0 takes the second value.
    EXPECT_EQ(WeightedElementsExtension::GetWeightedRandomElement(values).weight, 1.0f);
}

}  // namespace
