// The level camera on scripted input: the zoom approach and its heads-up hiding, the pinch,
// the one-finger drag and what ends it, the zoom target from a size, the bounds as the
// controller applies them, the look-at after a tap and the developer lock.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/world/camera/CameraFixture.h"
#include "world/grabbing/LevelCamera.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"

namespace CameraTest {
namespace {

using Engine::TouchPhase;

class CameraInputTest : public CameraFixture {
protected:
    // Pixels per world unit at the camera's size now (the screen is 720 pixels high).
    float PixelsPerUnit() const { return 720.0f / (2 * Size()); }

    // Puts finger 0 down at a screen point and runs until the camera drag has begun.
    void StartDrag(Vec2 at) {
        const std::int64_t down = Now() + 1;
        script().Finger(down, 0, TouchPhase::Down, at);
        RunTo(down + 2);
        ASSERT_TRUE(controller->IsDraggingCamera());
    }
};

TEST_F(CameraInputTest, ZoomApproachesItsTargetByTheSchemesFractionAndHidesTheHudMeanwhile) {
    struct Row {
        Device device;
        float fraction;  // of the gap closed each 1/16 s frame
    };
    for (const Row row : {Row{Device::Touch, 0.5f}, Row{Device::Mouse, 0.375f}}) {
        SCOPED_TRACE(row.device == Device::Touch ? "touch" : "mouse");
        if (row.device != Device::Touch) {
            Use(row.device);
            script().MouseMove(Now() + 1, {640, 360});  // away from the screen's edges
        }
        controller->SetZoom01Value(0.5f, true);
        Frame();
        ASSERT_FLOAT_EQ(Size(), 3.5f);
        ASSERT_FALSE(HudHiddenUnder(Game::CameraInput::kZoomHideKey));

        controller->SetZoom01Value(0, false);
        float expected = 0.5f;
        int frames = 0;
        while (expected != 0) {
            expected = std::abs(expected) <= 0.001f ? 0.0f : expected * (1 - row.fraction);
            Frame();
            ++frames;
            ASSERT_NEAR(controller->CurrentZoomValue(), expected, 1e-6f) << "frame " << frames;
            EXPECT_NEAR(Size(), 1 + 5 * expected, 1e-5f);
            EXPECT_EQ(HudHiddenUnder(Game::CameraInput::kZoomHideKey), expected != 0);
            EXPECT_EQ(hud->gameObject().activeSelf(), expected == 0) << "the heads-up canvas is off while zooming";
            ASSERT_LT(frames, 40);
        }
        EXPECT_EQ(controller->CurrentZoomValue(), 0);
        EXPECT_FLOAT_EQ(Size(), 1);
    }
}

TEST_F(CameraInputTest, TargetFromASizeIsTheFirstTenthThatReachesIt) {
    struct Row {
        float size;
        float zoom;
    };
    // Sizes at the tenths are 1, 1.5, 2, ... 5.5 (zoom 1 gives 6 but is not sampled).
    const Row rows[] = {{0.2f, 0}, {1, 0}, {3.5f, 0.5f}, {3.55f, 0.5f}, {3.65f, 0.6f},
                        {5.6f, 0.9f}, {5.61f, 1}, {40, 1}};
    for (const Row row : rows) {
        SCOPED_TRACE(row.size);
        controller->SetZoom01Value(0.5f, true);
        controller->SetTargetOrthographicSize(row.size, false);
        EXPECT_FLOAT_EQ(controller->TargetZoomValue(), row.zoom);
        EXPECT_FLOAT_EQ(controller->CurrentZoomValue(), 0.5f) << "the shown zoom still approaches";
        controller->SetTargetOrthographicSize(row.size, true);
        EXPECT_FLOAT_EQ(controller->CurrentZoomValue(), row.zoom);
    }
}

TEST_F(CameraInputTest, PinchZoomsByTheFingersDistanceChangeAndDropsWhatItCannotUse) {
    const float unit = 1280;  // pinch distances are fractions of the larger screen side
    struct Row {
        std::string name;
        float startGap, step;
        bool overUi;
        float expectedTarget;
    };
    // Fingers 200 apart spread by 40 a frame: the pinch begins at 240 (20 % more than the
    // start, over the 15 % threshold) and only what comes after counts: 400 - 240.
    const Row rows[] = {
        {"spread zooms in", 200, 40, false, 0.5f - 160 / unit},
        {"closing zooms out", 400, -40, false, 0.5f + 120 / unit},  // begins at 320: 320 - 200
        {"over the UI nothing is kept for later", 200, 40, true, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        controller->SetZoom01Value(0.5f, true);
        Engine::GameObject* panel = nullptr;
        if (row.overUi) {
            Engine::Canvas* canvas = UiTest::MakeCanvas(5, "Panel canvas");
            panel = &canvas->gameObject();
            UiTest::MakeBox("Panel", canvas->transform(), {640, 360}, {1280, 720});
        }
        const std::int64_t down = Now() + 1;
        const float centre = 640;
        for (int finger = 0; finger < 2; ++finger)
            script().Finger(down, finger, TouchPhase::Down,
                            {centre + (finger == 0 ? -0.5f : 0.5f) * row.startGap, 360});
        for (int i = 1; i <= 5; ++i) {
            const float gap = row.startGap + row.step * static_cast<float>(i);
            script().Finger(down + i, 0, TouchPhase::Move, {centre - gap / 2, 360});
            script().Finger(down + i, 1, TouchPhase::Move, {centre + gap / 2, 360});
        }
        RunTo(down + 5);
        EXPECT_NEAR(controller->TargetZoomValue(), row.expectedTarget, 1e-5f);
        EXPECT_FALSE(controller->IsDraggingCamera()) << "two fingers never pan";
        EXPECT_EQ(CameraAt(), (Vec2{0, 0}));
        for (int finger = 0; finger < 2; ++finger) script().Finger(down + 6, finger, TouchPhase::Up, {centre, 360});
        if (panel) Engine::Destroy(panel);
        Frames(12);
    }
    // What the pinch over the UI gathered is gone: a later pinch counts only itself.
    const std::int64_t down = Now() + 1;
    script().Finger(down, 0, TouchPhase::Down, {540, 360});
    script().Finger(down, 1, TouchPhase::Down, {740, 360});
    for (int i = 1; i <= 5; ++i) {
        script().Finger(down + i, 0, TouchPhase::Move, {540 - 20.0f * i, 360});
        script().Finger(down + i, 1, TouchPhase::Move, {740 + 20.0f * i, 360});
    }
    controller->SetZoom01Value(0.5f, true);
    RunTo(down + 5);
    EXPECT_NEAR(controller->TargetZoomValue(), 0.5f - 160 / unit, 1e-5f);
}

TEST_F(CameraInputTest, OneFingerDragKeepsTheWorldPointUnderTheFinger) {
    const Vec2 start{640, 360};
    StartDrag(start);
    const Vec2 grabbed = WorldUnder(start);
    Vec2 finger = start;
    const std::int64_t from = Now();
    for (int i = 1; i <= 5; ++i) {
        finger = start + Vec2{-30.0f * i, 12.0f * i};
        script().Finger(from + i, 0, TouchPhase::Move, finger);
    }
    RunTo(from + 5);
    EXPECT_NEAR(WorldUnder(finger).x, grabbed.x, 1e-4f);
    EXPECT_NEAR(WorldUnder(finger).y, grabbed.y, 1e-4f);
    EXPECT_NEAR(CameraAt().x, 150 / PixelsPerUnit(), 1e-4f) << "the finger went left: the view goes right";
    EXPECT_NEAR(CameraAt().y, -60 / PixelsPerUnit(), 1e-4f);
    EXPECT_TRUE(HudHiddenUnder(Game::CameraInput::kMovementHideKey) == false) << "a pan keeps the heads-up display";
}

TEST_F(CameraInputTest, ADragEndsOnLiftSecondFingerWindowDragAndFocusChange) {
    // Lifting the finger.
    StartDrag({640, 360});
    script().Finger(Now() + 1, 0, TouchPhase::Up, {600, 360});
    Frame();
    EXPECT_FALSE(controller->IsDraggingCamera());
    Frames(6);

    // A second finger: the first one then moves without panning.
    StartDrag({640, 360});
    script().Finger(Now() + 1, 1, TouchPhase::Down, {900, 500});
    Frame();
    EXPECT_FALSE(controller->IsDraggingCamera());
    const Vec2 before = CameraAt();
    script().Finger(Now() + 1, 0, TouchPhase::Move, {500, 300});
    Frames(2);
    EXPECT_EQ(CameraAt(), before);
    script().Finger(Now() + 1, 0, TouchPhase::Up, {500, 300});
    script().Finger(Now() + 1, 1, TouchPhase::Up, {900, 500});
    Frames(6);

    // A window being dragged takes the pointer through the level camera's hook.
    StartDrag({640, 360});
    Game::LevelCamera::StopDragging();
    EXPECT_FALSE(controller->IsDraggingCamera());
    script().Finger(Now() + 1, 0, TouchPhase::Up, {640, 360});
    Frames(6);

    // Losing focus ends the drag; regaining it rests the controller a frame and 0.1 s, and a
    // press made meanwhile starts no drag.
    StartDrag({640, 360});
    controller->OnApplicationFocus(false);
    EXPECT_FALSE(controller->IsDraggingCamera());
    EXPECT_TRUE(controller->enabled());
    script().Finger(Now() + 1, 0, TouchPhase::Up, {640, 360});
    Frames(6);
    controller->OnApplicationFocus(true);
    EXPECT_FALSE(controller->enabled());
    const std::int64_t down = Now() + 1;
    script().Finger(down, 0, TouchPhase::Down, {640, 360});
    script().Finger(down + 2, 0, TouchPhase::Move, {500, 360});
    RunTo(down + 2);  // 3 frames = 0.1875 s: past the rest
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(controller->IsDraggingCamera());
    EXPECT_EQ(CameraAt(), (Vec2{0, 0}));
}

struct BoundsRow {
    std::string name;
    const char* zone;  // nullptr: no zone in the scene
    Vec2 levelHalf;
    float farthest;
    Vec2 allowedHalfAtFarthest;
};

void PrintTo(const BoundsRow& row, std::ostream* out) { *out << row.name; }

class CameraBoundsInSceneTest : public CameraFixture, public ::testing::WithParamInterface<BoundsRow> {};

TEST_P(CameraBoundsInSceneTest, BoundsWidenByTheZoneCapTheFarthestZoomAndHoldTheView) {
    const BoundsRow& row = GetParam();
    camera->transform().SetPosition({30, -30, -10});
    if (row.zone) {
        auto* zones = Engine::GameObject::Create("ZoneController")->AddComponent<Game::ZoneController>();
        zones->SetCurrentZone(Engine::AssetRef<Game::ZoneTag>(row.zone));
    }
    controller->SetGameplayBounds({{2, 1, 0}, {row.levelHalf.x, row.levelHalf.y, 0}});
    EXPECT_FLOAT_EQ(controller->MaxOrthographicSize(), row.farthest);

    for (const float zoom : {1.0f, 0.0f}) {
        SCOPED_TRACE(zoom);
        controller->SetZoom01Value(zoom, true);
        Frame();
        EXPECT_GE(Size(), controller->minOrthographicSize) << "the zoom range never turns upside down";
        if (zoom == 1) {
            EXPECT_FLOAT_EQ(Size(), row.farthest);
            EXPECT_NEAR(controller->CameraBoundsBox().extents.x, row.allowedHalfAtFarthest.x, 1e-5f);
            EXPECT_NEAR(controller->CameraBoundsBox().extents.y, row.allowedHalfAtFarthest.y, 1e-5f);
        }
        // The view stays inside the widened box on every axis where it fits in it, and sits at
        // the box's centre on an axis where it does not.
        const Engine::Bounds box = controller->WorldBounds();
        const Engine::Bounds seen = camera->ViewBounds();
        const Vec3 at = camera->transform().position();
        if (seen.extents.x <= box.extents.x) {
            EXPECT_GE(seen.Min().x, box.Min().x - 1e-4f);
            EXPECT_LE(seen.Max().x, box.Max().x + 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(at.x, box.center.x);
        }
        if (seen.extents.y <= box.extents.y) {
            EXPECT_GE(seen.Min().y, box.Min().y - 1e-4f);
            EXPECT_LE(seen.Max().y, box.Max().y + 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(at.y, box.center.y);
        }
        EXPECT_EQ(at.z, -10) << "the depth is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CameraBoundsInSceneTest,
    ::testing::Values(BoundsRow{"NoZone", nullptr, {10, 5}, 5.625f, {0, 0}},
                      // The forest's margins (8, 6) add (2, 1.5): the box (8, 4.5) fits a view of size 4.5.
                      BoundsRow{"ForestMargins", "Forest", {6, 3}, 4.5f, {0, 0}},
                      // Smaller than the closest view: zooming out must not shrink the view below it.
                      BoundsRow{"SmallerThanTheClosestView", nullptr, {0.5f, 0.25f}, 1, {0, 0}}),
    [](const ::testing::TestParamInfo<BoundsRow>& info) { return info.param.name; });

TEST_F(CameraInputTest, ATappedItemIsLookedAtWithinTheBounds) {
    struct Row {
        std::string name;
        bool focusOnTap;
        bool bounds;
        Vec2 expected;
    };
    const Row rows[] = {
        {"no bounds", true, false, {3, 1}},
        // The box (6, 4) caps the farthest size at 4, so zoom 0.5 shows size 2.5: the centre may
        // be within x +-(6 - 2.5 x 16/9) and y +-1.5.
        {"bounds", true, true, {6 - 2.5f * 16 / 9, 1}},
        {"switched off", false, false, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        camera->transform().SetPosition({0, 0, -10});
        controller->focusEntityOnQuickPressed = row.focusOnTap;
        if (row.bounds) controller->SetGameplayBounds({{0, 0, 0}, {6, 4, 0}});
        Game::Entity* crate = Place("Crate", "Crate " + row.name, {3, 1});
        ASSERT_NE(crate, nullptr);
        const std::int64_t down = Now() + 1;
        script().Finger(down, 0, TouchPhase::Down, Screen({3, 1.5f}));
        script().Finger(down + 1, 0, TouchPhase::Up, Screen({3, 1.5f}));
        RunTo(down + 3);  // the release is reported two frames after the lift
        ASSERT_TRUE(!log.empty() && log.back().find("quick Crate") != std::string::npos);
        Frames(8);  // 0.5 s
        EXPECT_NEAR(CameraAt().x, row.expected.x, 1e-4f);
        EXPECT_NEAR(CameraAt().y, row.expected.y, 1e-4f);
        EXPECT_EQ(camera->transform().position().z, -10);
        Engine::Destroy(&crate->gameObject());
        Frame();
    }
}

TEST_F(CameraInputTest, DeveloperLockStopsPanAndZoomButStillClampsAndReanchors) {
    int settled = 0;
    const Engine::Subscription counting = Game::CameraInput::onViewSettled().Subscribe([&] { ++settled; });
    Game::CameraInput::DEV_LockMovement = true;
    camera->transform().SetPosition({20, 0, -10});
    controller->SetGameplayBounds({{0, 0, 0}, {10, 5, 0}});
    controller->SetZoom01Value(0, false);
    const std::int64_t first = Now() + 1;
    script().Finger(first, 0, TouchPhase::Down, {640, 360});
    script().Finger(first + 3, 0, TouchPhase::Move, {400, 200});
    RunTo(first + 4);
    EXPECT_FLOAT_EQ(controller->CurrentZoomValue(), 0.5f);
    EXPECT_FLOAT_EQ(Size(), 3.5f);
    EXPECT_NEAR(CameraAt().x, 10 - 3.5f * 16 / 9, 1e-4f) << "clamped into the box, then not panned";
    EXPECT_EQ(CameraAt().y, 0);
    EXPECT_EQ(settled, 5) << "once a frame";
}

}  // namespace
}  // namespace CameraTest
