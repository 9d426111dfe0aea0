// The level camera per control scheme: edge scrolling and the movement action, and the zoom
// buttons and the wheel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"
#include "tests/world/camera/CameraFixture.h"

namespace CameraTest {
namespace {

using Engine::TouchPhase;


// ---- edge scrolling and the movement action ----

struct MoveRow {
    std::string name;
    Device device;
    bool carrying;  // touch only: an item is carried by the finger
    Vec2 pointer;   // screen pixels
    std::vector<int> keys;
    Vec2 direction;  // per frame, in units of speed x (size / farthest size) x frame time
    bool hudHidden;  // under the movement key
};

void PrintTo(const MoveRow& row, std::ostream* out) { *out << row.name; }

class CameraMovementTest : public CameraFixture, public ::testing::WithParamInterface<MoveRow> {};

TEST_P(CameraMovementTest, MovesByItsDirectionScaledByTheZoom) {
    const MoveRow& row = GetParam();
    if (row.device != Device::Touch) Use(row.device);
    if (row.device == Device::Touch) {
        if (row.carrying) {
            ASSERT_NE(Place("Crate", "Crate", {0, 0}), nullptr);
            const std::int64_t down = Now() + 1;
            Down(down, {0, 0.5f});
            RunTo(down + 5);  // held past the hold time: picked up
            ASSERT_TRUE(grabber->IsGrabbing());
        } else {
            script().Finger(Now() + 1, 0, TouchPhase::Down, row.pointer);
        }
        script().Finger(Now() + 1, 0, TouchPhase::Move, row.pointer);
    } else if (row.device == Device::Mouse) {
        script().MouseMove(Now() + 1, row.pointer);
    } else {
        pad->SetPosition(row.pointer);
    }
    for (const int key : row.keys) script().Key(Now() + 1, key, true);
    Frames(3);
    ASSERT_FLOAT_EQ(Size(), 3.5f);
    if (row.carrying) {
        ASSERT_TRUE(grabber->IsGrabbing());
    }

    const Vec2 before = CameraAt();
    Frames(4);
    const float step = (3.5f / 6.0f) * kDt;
    const Vec2 moved = CameraAt() - before;
    EXPECT_NEAR(moved.x, 4 * step * row.direction.x, 1e-5f);
    EXPECT_NEAR(moved.y, 4 * step * row.direction.y, 1e-5f);
    EXPECT_EQ(HudHiddenUnder(Game::CameraInput::kMovementHideKey), row.hudHidden);
    EXPECT_EQ(hud->gameObject().activeSelf(), !row.hudHidden);
}

const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Schemes, CameraMovementTest,
    ::testing::Values(
        // With touch the edge only scrolls while something is carried; the band is 5 % of 1280.
        MoveRow{"TouchAtTheEdgeWithoutAnItem", Device::Touch, false, {20, 360}, {}, {0, 0}, false},
        MoveRow{"TouchCarryingInTheBand", Device::Touch, true, {50, 360}, {}, {-1, 0}, true},
        MoveRow{"TouchCarryingOutsideTheBand", Device::Touch, true, {100, 360}, {}, {0, 0}, false},
        // Not normalised: a corner scrolls both ways at full speed.
        MoveRow{"TouchCarryingInTheCorner", Device::Touch, true, {1260, 710}, {}, {1, 1}, true},
        // The mouse's band is 3 % of 1280 (38.4 pixels).
        MoveRow{"MouseInItsBand", Device::Mouse, false, {30, 360}, {}, {-1, 0}, true},
        MoveRow{"MouseInTheTouchBandOnly", Device::Mouse, false, {50, 360}, {}, {0, 0}, false},
        MoveRow{"MouseAtTheBottom", Device::Mouse, false, {640, 5}, {}, {0, -1}, true},
        MoveRow{"PadPointerAtTheRight", Device::Pad, false, {1270, 360}, {}, {1, 0}, true},
        // The movement action is normalised and, while it is held, the edge does nothing.
        MoveRow{"MovementKey", Device::Mouse, false, {640, 360}, {SDL_SCANCODE_D}, {1, 0}, false},
        MoveRow{"MovementKeysDiagonal", Device::Mouse, false, {640, 360}, {SDL_SCANCODE_D, SDL_SCANCODE_W},
                {kDiagonal, kDiagonal}, false},
        MoveRow{"MovementKeyOverTheEdge", Device::Mouse, false, {10, 360}, {SDL_SCANCODE_D}, {1, 0}, false}),
    [](const ::testing::TestParamInfo<MoveRow>& info) { return info.param.name; });

TEST_F(CameraFixture, EdgeScrollingBringsTheHudBackWhenItStops) {
    Use(Device::Mouse);
    script().MouseMove(Now() + 1, {10, 360});
    Frames(2);
    EXPECT_TRUE(HudHiddenUnder(Game::CameraInput::kMovementHideKey));
    script().MouseMove(Now() + 1, {640, 360});
    Frames(2);
    EXPECT_FALSE(HudHiddenUnder(Game::CameraInput::kMovementHideKey));
    EXPECT_TRUE(hud->gameObject().activeSelf());
}

TEST_F(CameraFixture, ACarryEndingInTheTouchBandBringsTheHudBackAndTheNextCarryHidesItAgain) {
    Game::Entity* crate = Place("Crate", "Crate", {0, 0});
    ASSERT_NE(crate, nullptr);
    for (int carry = 0; carry < 2; ++carry) {
        SCOPED_TRACE(carry);
        const Vec2 at = crate->transform().position().xy() + Vec2{0, 0.5f};
        const std::int64_t down = Now() + 1;
        Down(down, at);
        RunTo(down + 5);
        ASSERT_TRUE(grabber->IsGrabbing());
        script().Finger(Now() + 1, 0, TouchPhase::Move, {30, 360});
        Frames(3);
        EXPECT_TRUE(HudHiddenUnder(Game::CameraInput::kMovementHideKey)) << "scrolling at the edge";
        script().Finger(Now() + 1, 0, TouchPhase::Up, {30, 360});
        Frames(4);
        ASSERT_FALSE(grabber->IsGrabbing());
        EXPECT_FALSE(HudHiddenUnder(Game::CameraInput::kMovementHideKey)) << "nothing carried: the display is back";
        EXPECT_TRUE(hud->gameObject().activeSelf());
    }
}

// ---- zoom buttons and the wheel ----

enum class ZoomInput { KeyIn, KeyOut, WheelUp, WheelDown, ShoulderIn };

struct ZoomRow {
    std::string name;
    Device device;
    ZoomInput input;
    bool overUi;
    float change;  // of the target zoom
};

void PrintTo(const ZoomRow& row, std::ostream* out) { *out << row.name; }

class CameraZoomInputTest : public CameraFixture, public ::testing::WithParamInterface<ZoomRow> {};

TEST_P(CameraZoomInputTest, ChangesTheTargetByTheCursorSpeedsStep) {
    const ZoomRow& row = GetParam();
    if (row.device != Device::Touch) Use(row.device);
    if (row.overUi) {
        Engine::Canvas* canvas = UiTest::MakeCanvas(5, "Panel canvas");
        UiTest::MakeBox("Panel", canvas->transform(), {640, 360}, {1280, 720});
    }
    if (row.device == Device::Mouse) script().MouseMove(Now() + 1, {640, 360});
    if (row.device == Device::Pad) pad->SetPosition({640, 360});
    Frames(2);
    const float before = controller->TargetZoomValue();
    ASSERT_FLOAT_EQ(before, 0.5f);

    // Held for four frames, or one notch of the wheel.
    const std::int64_t at = Now() + 1;
    switch (row.input) {
        case ZoomInput::KeyIn:
        case ZoomInput::KeyOut: {
            const int key = row.input == ZoomInput::KeyIn ? SDL_SCANCODE_EQUALS : SDL_SCANCODE_MINUS;
            script().Key(at, key, true);
            script().Key(at + 4, key, false);
            break;
        }
        case ZoomInput::WheelUp: script().Wheel(at, 1); break;
        case ZoomInput::WheelDown: script().Wheel(at, -1); break;
        case ZoomInput::ShoulderIn:
            script().PadButton(at, 0, Engine::GamepadButton::RightShoulder, true);
            script().PadButton(at + 4, 0, Engine::GamepadButton::RightShoulder, false);
            break;
    }
    RunTo(at + 6);
    // Without the settings service the cursor speed is the fresh install's 1: the step is the
    // fastest, 0.001 a frame.
    EXPECT_NEAR(controller->TargetZoomValue() - before, row.change, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, CameraZoomInputTest,
    ::testing::Values(ZoomRow{"MouseKeyIn", Device::Mouse, ZoomInput::KeyIn, false, -0.004f},
                      ZoomRow{"MouseKeyOut", Device::Mouse, ZoomInput::KeyOut, false, 0.004f},
                      ZoomRow{"MouseWheelUpZoomsIn", Device::Mouse, ZoomInput::WheelUp, false, -0.001f},
                      ZoomRow{"MouseWheelDownZoomsOut", Device::Mouse, ZoomInput::WheelDown, false, 0.001f},
                      ZoomRow{"MouseKeyOverTheUi", Device::Mouse, ZoomInput::KeyIn, true, 0},
                      ZoomRow{"MouseWheelOverTheUi", Device::Mouse, ZoomInput::WheelUp, true, 0},
                      ZoomRow{"PadShoulderIn", Device::Pad, ZoomInput::ShoulderIn, false, -0.004f},
                      // The wheel belongs to the mouse-and-keyboard scheme only.
                      ZoomRow{"PadWheel", Device::Pad, ZoomInput::WheelUp, false, 0},
                      // With touch only the pinch zooms.
                      ZoomRow{"TouchKey", Device::Touch, ZoomInput::KeyIn, false, 0}),
    [](const ::testing::TestParamInfo<ZoomRow>& info) { return info.param.name; });

}  // namespace
}  // namespace CameraTest
