// The snap camera's frame and shutter, with a camera whose check is scripted: which items it
// frames (grab colliders wholly inside its on-screen rectangle), the refusal of a frame partly
// off screen, the shot's timeline (shoot 0.1 s, white flash 0.2 s, photo and uncover 0.4 s)
// and the shutter lock from an accepted press until the camera closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/input/InputController.h"
#include "core/scenes/Fader.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "level/snapcamera/BaseSnapCamera.h"
#include "level/snapcamera/SnapCameraTemplates.h"
#include "tests/level/snapcamera/SnapCameraFixture.h"
#include "world/colliders/GrabCollider.h"

namespace SnapCameraTest {

namespace {

using Game::PhotoSets::BaseSnapCamera;
using Game::PhotoSets::SnapCameraTemplates;

class ScriptedCamera : public BaseSnapCamera {
public:
    bool answer = true;
    int prepared = 0, verified = 0, animated = 0, flashed = 0;
    double flashTime = -1;
    std::vector<Game::Entity*> framedAtPreparation;

protected:
    void PreSnapPreparation() override {
        ++prepared;
        framedAtPreparation = LiveEntitiesInsideFrame();
    }
    bool VerifyPreSnapData() override {
        ++verified;
        return answer;
    }
    void PreSnapAnimation() override { ++animated; }
    void OnSnapFlash() override {
        ++flashed;
        flashTime = Engine::Time::time();
    }
};

class BaseSnapCameraTest : public SnapCameraFixture {
protected:
    void SetUp() override {
        SnapCameraFixture::SetUp();
        addCamera = [this](Engine::GameObject&) { camera = SnapCameraTemplates::BuildCamera<ScriptedCamera>("SnapCamera"); };
        Open();
        ASSERT_NE(camera, nullptr);
    }
    void OpenCamera() {
        camera->Open();
        StepFor(0.5f);  // past the opening scale
        ASSERT_TRUE(camera->IsOpen());
    }
    Engine::Button& Shutter() { return *camera->takeSnapButton.Get(); }
    static Engine::Bounds GrabBounds(const Game::Entity& item) {
        return item.Grabbable()->GrabCollider()->Collider()->WorldBounds();
    }

    ScriptedCamera* camera = nullptr;
};

TEST_F(BaseSnapCameraTest, TheFrameBoxIsTheFramesRectangleOnScreen) {
    OpenCamera();
    camera->RefreshData();
    const Engine::Bounds box = camera->FrameWorldBounds();
    // Seen through the main camera, the box is the drawn frame: as large, and round the
    // middle of the screen where the camera opens.
    Engine::Vec2 corners[4];
    camera->frame.Get()->WorldCorners(corners);
    const Engine::Camera* main = Engine::Camera::Main();
    const Vec3 low = main->WorldToScreenPoint(box.Min()), high = main->WorldToScreenPoint(box.Max());
    EXPECT_NEAR(high.x - low.x, corners[2].x - corners[0].x, 0.5f);
    EXPECT_NEAR(high.y - low.y, corners[2].y - corners[0].y, 0.5f);
    EXPECT_NEAR((low.x + high.x) * 0.5f, 640, 0.5f);
    EXPECT_NEAR((low.y + high.y) * 0.5f, 360, 0.5f);
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, 640, 0.5f) << "drawn where the box is";
    EXPECT_NEAR((corners[0].y + corners[2].y) * 0.5f, 360, 0.5f);
    EXPECT_FLOAT_EQ(box.center.z, 0);
    EXPECT_FLOAT_EQ(box.extents.z, 0.5f);
    // 760 x 560 on the 1920 x 1080 reference, at 72 pixels a world unit.
    EXPECT_NEAR(box.Size().x, 760.0f * 1280 / 1920 / 72, 0.01f);
    EXPECT_NEAR(box.Size().y, 560.0f * 720 / 1080 / 72, 0.01f);
    EXPECT_TRUE(camera->IsFrameInsideViewport());
}

TEST_F(BaseSnapCameraTest, ItemsAreFramedOnlyWhenTheirGrabCollidersLieWhollyInside) {
    OpenCamera();
    camera->RefreshData();
    const Engine::Bounds box = camera->FrameWorldBounds();
    Game::Entity* inside = Place("Forest_Teacup", {0, 0});
    Game::Entity* tray = Place("Forest_Tray", {-1.5f, -1});
    Game::Entity* carried = Place("Forest_Teacup", {0, 0});
    PutOn(*carried, *tray, {0.2f, 0});
    Game::Entity* across = Place("Forest_Teacup", {0, 0});
    Game::Entity* outside = Place("Forest_Teacup", {box.Max().x + 3, 0});
    Game::Entity* edge = Place("Forest_Teacup", {0, 0});
    ASSERT_TRUE(inside && tray && carried && across && outside && edge);
    // One straddling the right edge, one whose collider just touches the top edge from inside.
    const Engine::Bounds cup = GrabBounds(*across);
    across->transform().SetPosition({box.Max().x, 0, 0});
    edge->transform().SetPosition({1.5f, box.Max().y - cup.extents.y - (cup.center.y - 0) - 1e-3f, 0});

    Step();
    std::vector<Game::Entity*> framed = camera->LiveEntitiesInsideFrame();
    std::sort(framed.begin(), framed.end());
    std::vector<Game::Entity*> expected{inside, tray, carried, edge};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(framed, expected);

    // Nudged over the edge, it drops out at the next frame.
    edge->transform().SetPosition(edge->transform().position() + Vec3{0, 0.01f, 0});
    Step();
    framed = camera->LiveEntitiesInsideFrame();
    EXPECT_EQ(std::count(framed.begin(), framed.end(), edge), 0);
    EXPECT_EQ(framed.size(), 3u);
}

TEST_F(BaseSnapCameraTest, AFramePartlyOffScreenIsRefusedBeforeAnyItemIsLookedAt) {
    OpenCamera();
    Place("Forest_Teacup", {0, 0});
    // The camera dragged towards the right edge, a third of the frame past it.
    camera->frame.Get()->transform().SetPosition(camera->frame.Get()->transform().position() + Vec3{7.5f, 0, 0});
    EXPECT_FALSE(camera->IsFrameInsideViewport());
    Shutter().Click();
    EXPECT_EQ(camera->prepared, 0);
    EXPECT_FALSE(camera->IsShutterLocked());
    EXPECT_TRUE(Shutter().IsInteractable());
    const auto bodies = ToastBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], Term("Menu_Game", "MENU_NOTIFICATION_CAMERA_FRAME_OUTSIDE_VIEWPORT"));
    StepFor(1);
    EXPECT_EQ(camera->flashed, 0);
}

TEST_F(BaseSnapCameraTest, TheShotRunsItsTimelineAndTheShutterStaysLockedUntilTheCameraCloses) {
    OpenCamera();
    Game::Entity* cup = Place("Forest_Teacup", {0, 0});
    Game::Fader& fader = TheFader();
    const double pressed = Engine::Time::time();
    Shutter().Click();
    EXPECT_EQ(camera->prepared, 1);
    EXPECT_EQ(camera->framedAtPreparation, std::vector<Game::Entity*>{cup}) << "framed as of the press";
    EXPECT_EQ(camera->animated, 1);
    EXPECT_TRUE(camera->IsShutterLocked());
    EXPECT_FALSE(Shutter().IsInteractable());

    // A second press, by finger or by a direct call, changes nothing.
    Shutter().Click();
    camera->TakeSnap();
    EXPECT_EQ(camera->prepared, 1);
    EXPECT_EQ(camera->animated, 1);

    StepFor(0.15f);
    EXPECT_LT(fader.Alpha(), 0.01f) << "no flash before 0.2 s";
    StepFor(0.16f);  // 0.31 s: the white cover is up
    EXPECT_GT(fader.Alpha(), 0.99f);
    EXPECT_EQ(camera->flashed, 0);
    StepFor(0.12f);  // 0.43 s
    EXPECT_EQ(camera->flashed, 1);
    EXPECT_NEAR(camera->flashTime - pressed, 0.4, kStep);
    EXPECT_TRUE(camera->previewObject.Get()->activeSelf());
    EXPECT_FALSE(camera->frame.Get()->gameObject().activeSelf());
    StepFor(0.4f);
    EXPECT_LT(fader.Alpha(), 0.01f) << "uncovered over 0.3 s";

    // Still open with the photo: still locked, however long it waits.
    StepFor(3);
    camera->TakeSnap();
    EXPECT_EQ(camera->prepared, 1);
    EXPECT_FALSE(Shutter().IsInteractable());

    camera->Close();
    EXPECT_FALSE(camera->IsOpen());
    EXPECT_FALSE(camera->previewObject.Get()->activeSelf());
    OpenCamera();
    EXPECT_FALSE(camera->IsShutterLocked());
    EXPECT_TRUE(Shutter().IsInteractable());
    EXPECT_TRUE(camera->frame.Get()->gameObject().activeSelf());
    Shutter().Click();
    EXPECT_EQ(camera->prepared, 2);
}

TEST_F(BaseSnapCameraTest, ARefusedShotLeavesTheShutterFreeAndFlashesNothing) {
    OpenCamera();
    camera->answer = false;
    Shutter().Click();
    EXPECT_EQ(camera->verified, 1);
    EXPECT_EQ(camera->animated, 0);
    EXPECT_FALSE(camera->IsShutterLocked());
    StepFor(1);
    EXPECT_EQ(camera->flashed, 0);
    EXPECT_LT(TheFader().Alpha(), 0.01f);
    camera->answer = true;
    Shutter().Click();
    EXPECT_EQ(camera->animated, 1);
}

TEST_F(BaseSnapCameraTest, ACancelledShotStillFlashesAndHoldsTheShutterUntilThen) {
    OpenCamera();
    Shutter().Click();
    StepFor(0.1f);
    camera->Cancel();
    EXPECT_FALSE(camera->IsOpen());
    OpenCamera();  // reopened 0.1 s later, before the flash at 0.4 s
    EXPECT_TRUE(camera->IsShutterLocked()) << "the cancelled shot's flash is still to come";
    camera->TakeSnap();
    EXPECT_EQ(camera->prepared, 1);
    StepFor(0.3f);
    EXPECT_EQ(camera->flashed, 1);
    EXPECT_TRUE(camera->IsShutterLocked()) << "open again: held until it closes";
    StepFor(0.5f);
    EXPECT_LT(TheFader().Alpha(), 0.01f) << "the flash is uncovered whatever the camera did";
    camera->Close();
    OpenCamera();
    EXPECT_FALSE(camera->IsShutterLocked());
}

TEST_F(BaseSnapCameraTest, TheCameraDoesNotOpenWhileGameplayInputIsSuspended) {
    auto* input = Game::Global::Get<Game::InputController>();
    ASSERT_NE(input, nullptr);
    input->Stop("PhotoSetCompletedSequence");
    camera->Open();
    Step();
    EXPECT_FALSE(camera->IsOpen());
    input->Resume("PhotoSetCompletedSequence");
    camera->Open();
    EXPECT_TRUE(camera->IsOpen());
}

}  // namespace

}  // namespace SnapCameraTest
