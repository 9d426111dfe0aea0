/*
 * Checks random picks from a list, through the shared random stream or a generator passed in, and
 * the fallback for an empty list.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/utils/ArrayExtension.h"

using Quellis::Utils::ArrayExtension;

namespace {

TEST(ArrayExtension, EveryElementIsDrawnAboutEquallyOften) {
    Engine::Random::Seed(99);
    const std::vector<std::string> tips = {"a", "b", "c", "d"};
    std::map<std::string, int> counts;
    for (int i = 0; i < 20000; ++i) ++counts[ArrayExtension::GetRandomElement(tips)];
    // An element that was never drawn has no entry in the map, so the loop below would miss it.
    ASSERT_EQ(counts.size(), 4u);
    // Each share should be near 5000 of 20000; 4600 to 5400 passes.
    for (const auto& [tip, n] : counts) EXPECT_NEAR(n / 20000.0, 0.25, 0.02) << tip;

    Engine::Random::Generator a(5), b(5);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ArrayExtension::GetRandomElement(tips, a), ArrayExtension::GetRandomElement(tips, b));
}

TEST(ArrayExtension, AnEmptyListIsAnErrorNotACrash) {
    Engine::LogCapture log;
    const std::vector<int> none;
    // The result is a default value, 0 for int, along with the logged error.
    EXPECT_EQ(ArrayExtension::GetRandomElement(none), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "empty list"));
}

}  // namespace
