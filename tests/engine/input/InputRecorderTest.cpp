// A recorded session replays: what the recorder writes, the script reader takes back, and the
// replay reaches the same actions on the same frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/input/InputRecorder.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace Engine;
using namespace InputTest;

namespace {

// Every kind of input a player makes, on the frames given.
constexpr const char* kSession = R"({"events": [
    {"frame": 2, "type": "finger", "phase": "down", "finger": 3, "x": 300, "y": 200},
    {"frame": 3, "type": "finger", "phase": "move", "finger": 3, "x": 340, "y": 260},
    {"frame": 4, "type": "finger", "phase": "up", "finger": 3, "x": 340, "y": 260},
    {"frame": 5, "type": "key", "key": "Escape", "down": true},
    {"frame": 6, "type": "key", "key": "Escape", "down": false},
    {"frame": 6, "type": "wheel", "y": 2},
    {"frame": 7, "type": "gamepad_connect", "pad": 0},
    {"frame": 7, "type": "gamepad_button", "pad": 0, "button": "start", "down": true},
    {"frame": 8, "type": "gamepad_axis", "pad": 0, "axis": "lefty", "value": 0.75},
    {"frame": 9, "type": "mouse_move", "x": 10, "y": 20},
    {"frame": 9, "type": "mouse_button", "x": 10, "y": 20, "down": true, "button": "left"},
    {"frame": 10, "type": "mouse_button", "x": 10, "y": 20, "down": false, "button": "left"}
]})";

// Both the live rig and the replaying rig listen to this same list, so their logs can be compared
// entry by entry.
const std::initializer_list<const char*> kActions = {"Grab", "Back", "CameraZoom_Scroll", "Pause", "CameraMovement",
                                                     "CursorPosition"};

// Plays kSession into one rig while a recorder listens, feeds the recorder's JSON to a second rig,
// and expects the same action log from both.
TEST(InputRecorderTest, ARecordedSessionReplaysToTheSameActions) {
    std::string recorded;
    std::vector<std::string> heard;
    {
        // The block ends the live rig and its recorder before the replay rig is made, so only the
        // two strings carry over.
        Rig live;
        live.Listen(kActions, true);
        InputRecorder recorder;
        // LoadJson returns the number of events it took, here all 12.
        ASSERT_EQ(live.script().LoadJson(kSession), 12);
        // The last event falls on frame 10, so 12 frames play the whole session.
        live.Frames(12);
        heard = live.log;
        recorded = recorder.ToJson();
        // One record for each event: the move and the press at the same point on frame 9 are not
        // merged.
        EXPECT_EQ(recorder.Count(), 12u) << recorded;
    }
    // Two empty logs would also compare equal.
    ASSERT_FALSE(heard.empty());
    Rig replay;
    replay.Listen(kActions, true);
    LogCapture capture;
    EXPECT_EQ(replay.script().LoadJson(recorded), 12);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << recorded;
    replay.Frames(12);
    EXPECT_EQ(replay.log, heard);
}

// The script here is a bare array, which LoadJson takes as well as the object with "events" that
// the recorder writes.
TEST(InputRecorderTest, SavesOneRecordALineAndReportsAFileItCannotWrite) {
    Rig rig;
    InputRecorder recorder;
    ASSERT_EQ(rig.script().LoadJson(R"([{"frame": 1, "type": "key", "key": "Return", "down": true}])"), 1);
    // Two frames are enough to reach the event on frame 1.
    rig.Frames(2);
    const auto path = std::filesystem::path(FF_TEST_OUTPUT_DIR) / "input-recording.json";
    ASSERT_TRUE(recorder.Save(path.string()));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Compares the exact text, so the key order, the indent and the closing newline are all fixed
    // by this test.
    EXPECT_EQ(text.str(), "{\"events\": [\n  {\"down\":true,\"frame\":1,\"key\":\"Return\",\"type\":\"key\"}\n]}\n");

    LogCapture capture;
    // The folder does not exist, so the file cannot be opened; Save must return false and log an
    // error.
    EXPECT_FALSE(recorder.Save("/nonexistent/folder/input.json"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "could not be written"));
}

}  // namespace
