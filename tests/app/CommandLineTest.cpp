/*
 * Pins how App::CommandLine::Parse reads an argument list whose first entry is the program name.
 * The first test covers values given as a separate argument or after an equals sign, the second
 * the frame step that follows from replay, recording and fixed step options, and the last the
 * inputs that must give no result but a message.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ParsesEveryOptionInBothForms) {
    std::string error;
    // Game_Loader together with a level is accepted here, while RefusesBadValues expects a level
    // combined with MainMenu or Menu_Extras to be refused.
    auto cl = App::CommandLine::Parse({"ff", "--headless", "--frames", "12", "--fixed-dt=0.02", "--screenshot",
                                       "a.png", "--data-dir=/tmp/d", "--log-file", "l.txt", "--scene", "Game_Loader",
                                       "--level", "Forest_01"},
                                      error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 12);
    EXPECT_FLOAT_EQ(cl->fixedDt, 0.02f);
    EXPECT_EQ(cl->screenshotPath, "a.png");
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->logFile, "l.txt");
    EXPECT_EQ(cl->scene, "Game_Loader");
    EXPECT_EQ(cl->level, "Forest_01");
    EXPECT_EQ(App::CommandLine::Parse({"ff", "--scene=Menu_Extras"}, error)->scene, "Menu_Extras");
    // A level alone: the start-up takes it to the level scene; any text is passed on for the
    // content lookup to judge.
    const auto byGuid = App::CommandLine::Parse({"ff", "--level=bfcb17b0-e5d4-46b9-83b0-35ed41622e0a"}, error);
    ASSERT_TRUE(byGuid) << error;
    EXPECT_EQ(byGuid->level, "bfcb17b0-e5d4-46b9-83b0-35ed41622e0a");
    EXPECT_TRUE(byGuid->scene.empty());
    EXPECT_TRUE(App::CommandLine::Parse({"ff"}, error)->level.empty());
}

// A replay or a recording steps the clock evenly unless a step is given.
TEST(CommandLineTest, InputScriptsAndRecordingsStepTheClockEvenly) {
    struct Case {
        std::vector<std::string> args;
        float step;
    };
    // A step of 0 is what FrameStep gives when no option sets one. The last case has both a
    // recording and a fixed step, and the given 0.02 must win over kScriptedDt.
    const std::vector<Case> cases = {
        {{"ff"}, 0},
        {{"ff", "--fixed-dt", "0.05"}, 0.05f},
        {{"ff", "--input-script", "s.json"}, App::CommandLine::kScriptedDt},
        {{"ff", "--record-input=r.json"}, App::CommandLine::kScriptedDt},
        {{"ff", "--record-input=r.json", "--fixed-dt=0.02"}, 0.02f},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto cl = App::CommandLine::Parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        EXPECT_FLOAT_EQ(cl->FrameStep(), c.step) << c.args.back();
    }
    std::string error;
    // Replay and recording may be given together, each keeping its own path.
    const auto both = App::CommandLine::Parse({"ff", "--input-script=a.json", "--record-input", "b.json"}, error);
    ASSERT_TRUE(both) << error;
    EXPECT_EQ(both->inputScript, "a.json");
    EXPECT_EQ(both->recordInput, "b.json");
}

TEST(CommandLineTest, RefusesBadValues) {
    // Values are refused for being negative, zero, not a number, followed by stray text, missing
    // or empty. Level and scene are tried in both orders, so the refusal must not depend on which
    // comes first.
    for (const auto& args : std::vector<std::vector<std::string>>{{"ff", "--frames", "-3"},
                                                                   {"ff", "--frames", "3x"},
                                                                   {"ff", "--fixed-dt", "0"},
                                                                   {"ff", "--fixed-dt", "nan"},
                                                                   {"ff", "--screenshot"},
                                                                   {"ff", "--scene"},
                                                                   {"ff", "--scene="},
                                                                   {"ff", "--level"},
                                                                   {"ff", "--level="},
                                                                   {"ff", "--level", "Forest_01", "--scene", "MainMenu"},
                                                                   {"ff", "--scene=Menu_Extras", "--level=Forest_01"},
                                                                   {"ff", "--input-script"},
                                                                   {"ff", "--record-input="},
                                                                   {"ff", "-x"}}) {
        // A fresh string for each case, so the non-empty check below proves that this refusal
        // wrote a message, not an earlier one.
        std::string error;
        EXPECT_FALSE(App::CommandLine::Parse(args, error)) << args[1];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
