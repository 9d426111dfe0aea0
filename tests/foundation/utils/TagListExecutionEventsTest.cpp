/*
 * Checks a holder of string keys that calls one callback when the first key arrives and another
 * when the last one leaves. In between, adds and removes are silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/utils/TagListExecutionEvents.h"

using Quellis::Utils::TagListExecutionEvents;

namespace {

TEST(TagListExecutionEvents, CallsBackOnTheFirstKeyAndWhenTheLastLeaves) {
    std::vector<std::string> calls;
    TagListExecutionEvents pause([&] { calls.push_back("first"); }, [&] { calls.push_back("empty"); });
    pause.Remove("c");  // nothing held: nothing happens
    pause.Add("a");
    pause.Add("b");
    // Keys are not counted: a is added twice, yet one Remove lets it go.
    pause.Add("a");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    pause.Remove("zzz");  // not held, others still are
    pause.Remove("a");
    EXPECT_FALSE(pause.IsEmpty());
    pause.Remove("b");
    EXPECT_TRUE(pause.IsEmpty());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "empty"}));
    pause.Add("a");  // a new round
    EXPECT_EQ(calls.back(), "first");

    TagListExecutionEvents quiet(nullptr, nullptr);  // callbacks may be left out
    quiet.Add("x");
    quiet.Remove("x");
    EXPECT_TRUE(quiet.IsEmpty());
}

}  // namespace
