#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ParsesEveryOptionInBothForms) {
    std::string error;
    auto cl = App::CommandLine::Parse({"ff", "--headless", "--frames", "12", "--fixed-dt=0.02", "--screenshot",
                                       "a.png", "--data-dir=/tmp/d", "--log-file", "l.txt", "--scene", "Game_Loader"},
                                      error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 12);
    EXPECT_FLOAT_EQ(cl->fixedDt, 0.02f);
    EXPECT_EQ(cl->screenshotPath, "a.png");
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->logFile, "l.txt");
    EXPECT_EQ(cl->scene, "Game_Loader");
    EXPECT_EQ(App::CommandLine::Parse({"ff", "--scene=Menu_Extras"}, error)->scene, "Menu_Extras");
}

TEST(CommandLineTest, RefusesBadValues) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"ff", "--frames", "-3"},
                                                                   {"ff", "--frames", "3x"},
                                                                   {"ff", "--fixed-dt", "0"},
                                                                   {"ff", "--fixed-dt", "nan"},
                                                                   {"ff", "--screenshot"},
                                                                   {"ff", "--scene"},
                                                                   {"ff", "--scene="},
                                                                   {"ff", "-x"}}) {
        std::string error;
        EXPECT_FALSE(App::CommandLine::Parse(args, error)) << args[1];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
