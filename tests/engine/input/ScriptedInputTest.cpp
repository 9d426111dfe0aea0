// Input scripts read from JSON: every kind of record lands on its frame, and records that
// cannot be used are logged and skipped without stopping the rest.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace Engine;
using namespace InputTest;

namespace {

TEST_F(InputFixture, JsonScriptsDriveTheActions) {
    Listen({"Grab", "Back", "CameraZoom_Scroll", "Pause", "CameraMovement"});
    // The records sit under "events" here, while the other test passes a bare array; both forms
    // are accepted. The return value counts the records taken.
    const int taken = script().LoadJson(R"({"events": [
        {"frame": 2, "type": "finger", "phase": "down", "finger": 0, "x": 300, "y": 200},
        {"frame": 2, "type": "finger", "phase": "up", "finger": 0, "x": 300, "y": 200},
        {"frame": 3, "type": "key", "key": "Escape", "down": true},
        {"frame": 4, "type": "wheel", "y": 2},
        {"frame": 5, "type": "gamepad_connect", "pad": 1, "layout": "switch"},
        {"frame": 5, "type": "gamepad_button", "pad": 1, "button": "start", "down": true},
        {"frame": 6, "type": "gamepad_axis", "pad": 1, "axis": "rightx", "value": 1},
        {"frame": 7, "type": "mouse_move", "x": 10, "y": 20},
        {"frame": 7, "type": "mouse_button", "x": 10, "y": 20, "down": true, "button": "left"}
    ]})");
    EXPECT_EQ(taken, 9);
    Frames(7);
    // The wheel lasts one frame, so its cancel on frame 5 comes before the pad's Start press of
    // that frame. The mouse move has no line because CursorPosition is not listened to; its value
    // is checked below.
    EXPECT_EQ(log, (std::vector<std::string>{"2 Grab performed", "2 Grab canceled", "3 Back performed",
                                             "4 CameraZoom_Scroll performed", "5 CameraZoom_Scroll canceled",
                                             "5 Pause performed", "6 CameraMovement performed", "7 Grab performed"}));
    EXPECT_EQ(Action("CursorPosition")->ReadValue(), (Vec2{10, 20}));
}

TEST_F(InputFixture, BadScriptRecordsAreLoggedAndSkipped) {
    LogCapture capture;
    const int taken = script().LoadJson(R"([
        {"frame": 1, "type": "key", "key": "Escape", "down": true},
        {"type": "key", "key": "Escape", "down": true},
        {"frame": -3, "type": "wheel", "y": 1},
        {"frame": 1, "type": "key", "key": "NoSuchKey", "down": true},
        {"frame": 1, "type": "teleport"},
        {"frame": 1, "type": "finger", "phase": "sideways", "finger": 0, "x": 1, "y": 1},
        {"frame": 1, "type": "gamepad_button", "pad": 0, "button": "south", "down": true},
        42
    ])");
    // The pad record loads; the pad was never connected, so it is dropped when due.
    EXPECT_EQ(taken, 2);
    // One error for each rejected record: no frame, a negative frame, an unknown key, an unknown
    // type, an unknown phase and a bare number.
    EXPECT_EQ(capture.Count(LogLevel::Error), 6);
    EXPECT_TRUE(capture.Contains("unknown key"));
    Frame();
    EXPECT_TRUE(Action("Back")->IsPressed());
    // The missing pad gives a warning when its record comes due, not an error at load, so the
    // error count stays at six.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "not connected"));

    EXPECT_EQ(script().LoadJson("{not json"), 0);
    EXPECT_EQ(script().LoadJson(R"({"frames": []})"), 0);
    EXPECT_EQ(script().LoadFile("/nonexistent/input.json"), 0);
    // Broken JSON, an object without "events" and an absent file each yield no records and add one
    // error: 6 + 3 = 9.
    EXPECT_EQ(capture.Count(LogLevel::Error), 9);
}

}  // namespace
