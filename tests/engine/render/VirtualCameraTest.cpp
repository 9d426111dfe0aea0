// Virtual cameras and the brain that follows them: which one is live, cuts, eased blends,
// blends interrupted half way, and the camera left alone when nothing drives it.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace {

using Engine::CameraBlend;
using Engine::CameraBlendStyle;
using Engine::CameraPose;
using Engine::GameObject;
using Engine::Vec2;
using Engine::VirtualCamera;

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_ = std::make_unique<Engine::World>();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});
        camera_ = go->AddComponent<Engine::Camera>();
        brain_ = go->AddComponent<Engine::CameraBrain>();
        brain_->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    }
    void TearDown() override { world_.reset(); }

    VirtualCamera* Make(const std::string& name, Vec2 at, float size, int priority = 10, bool active = true) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({at.x, at.y, 0});
        auto* cam = go->AddComponent<VirtualCamera>();
        cam->SetOrthographicSize(size);
        cam->SetPriority(priority);
        go->SetActive(active);
        return cam;
    }
    void Step(int frames = 1, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) world_->Step(dt);
    }
    Vec2 At() const { return camera_->transform().position().xy(); }

    std::unique_ptr<Engine::World> world_;
    Engine::Camera* camera_ = nullptr;
    Engine::CameraBrain* brain_ = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityIsLiveAndTheLastEnabledWinsATie) {
    VirtualCamera* a = Make("A", {0, 0}, 5, 10);
    VirtualCamera* b = Make("B", {10, 0}, 5, 10);
    VirtualCamera* low = Make("Low", {20, 0}, 5, 1);
    EXPECT_EQ(VirtualCamera::Live(), b);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);  // enabled again: newest of the equals
    EXPECT_EQ(VirtualCamera::Live(), a);
    low->SetPriority(20);
    EXPECT_EQ(VirtualCamera::Live(), low);
    low->gameObject().SetActive(false);
    a->SetEnabled(false);
    EXPECT_EQ(VirtualCamera::Live(), b);
    b->gameObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::Live(), nullptr);
}

TEST_F(VirtualCameraTest, TheFirstLiveCameraIsCutToWithItsSize) {
    Make("Zone", {4, 2}, 7.5f);
    Step();
    EXPECT_EQ(At(), (Vec2{4, 2}));
    EXPECT_FLOAT_EQ(camera_->orthographicSize(), 7.5f);
    EXPECT_FLOAT_EQ(camera_->transform().position().z, -10);  // depth is the camera's own
    EXPECT_FALSE(brain_->IsBlending());
}

TEST_F(VirtualCameraTest, AChangeBlendsEasedOverItsTime) {
    VirtualCamera* a = Make("A", {0, 0}, 5);
    Step();
    VirtualCamera* b = Make("B", {10, 0}, 9);
    std::vector<std::string> activations;
    auto sub = brain_->onCameraActivated.Subscribe([&](VirtualCamera* to, VirtualCamera* from) {
        activations.push_back(to->GetName() + "<" + (from ? from->GetName() : "none"));
    });
    Step();  // the change is seen; the blend's first frame
    EXPECT_TRUE(brain_->IsBlending());
    EXPECT_EQ(brain_->ActiveVirtualCamera(), b);
    // Eased: after a fifth of the time the view has moved less than a fifth of the way.
    Step(2);
    EXPECT_GT(At().x, 0.0f);
    EXPECT_LT(At().x, 2.0f);
    Step(2);  // half way: the ease is symmetric
    EXPECT_NEAR(At().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera_->orthographicSize(), 7.0f, 1e-3f);
    Step(6);
    EXPECT_NEAR(At().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera_->orthographicSize(), 9);
    EXPECT_FALSE(brain_->IsBlending());
    // Once there, the view follows the camera as it moves.
    b->transform().SetPosition({12, 3, 0});
    Step();
    EXPECT_EQ(At(), (Vec2{12, 3}));
    EXPECT_EQ(activations, (std::vector<std::string>{"B<A"}));
    (void)a;
}

TEST_F(VirtualCameraTest, ABlendCutOrTimedByTheCameraItGoesTo) {
    struct Case {
        const char* name;
        CameraBlend blend;
        int frames;        // frames of 0.1 s after the one that sees the change
        float expectedX;   // where the view is then
    };
    const Case cases[] = {
        {"a cut jumps at once", {CameraBlendStyle::Cut, 3}, 0, 10},
        {"no time cuts", {CameraBlendStyle::EaseInOut, 0}, 0, 10},
        {"linear moves evenly", {CameraBlendStyle::Linear, 2}, 9, 5},
        {"a longer eased blend is half way at half its time", {CameraBlendStyle::EaseInOut, 4}, 19, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Make("A", {0, 0}, 5);
        Step();
        VirtualCamera* b = Make("B", {10, 0}, 5);
        b->blendIn = c.blend;
        Step(1 + c.frames);
        EXPECT_NEAR(At().x, c.expectedX, 1e-3f);
    }
}

TEST_F(VirtualCameraTest, AnInterruptedBlendGoesOnFromWhereTheViewIs) {
    VirtualCamera* a = Make("A", {0, 0}, 5);
    Step();
    VirtualCamera* b = Make("B", {10, 0}, 5);
    b->blendIn = CameraBlend{CameraBlendStyle::Linear, 1};
    Step(5);  // half way: x = 5
    ASSERT_NEAR(At().x, 5.0f, 1e-3f);
    b->gameObject().SetActive(false);  // back to A, from the middle, not from B
    a->blendIn = CameraBlend{CameraBlendStyle::Linear, 1};
    Step();
    EXPECT_NEAR(At().x, 4.5f, 1e-3f);
    Step(9);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
}

TEST_F(VirtualCameraTest, WithoutALiveCameraTheViewStaysAndTheNextOneIsBlendedTo) {
    VirtualCamera* a = Make("A", {3, 0}, 6);
    Step();
    a->gameObject().SetActive(false);
    Step(3);
    EXPECT_EQ(At(), (Vec2{3, 0}));
    EXPECT_FLOAT_EQ(camera_->orthographicSize(), 6);
    camera_->transform().SetPosition({-1, -1, -10});  // someone else may move it meanwhile
    Step();
    EXPECT_EQ(At(), (Vec2{-1, -1}));
    VirtualCamera* b = Make("B", {9, -1}, 6);
    b->blendIn = CameraBlend{CameraBlendStyle::Linear, 1};
    Step();
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);  // a tenth of the way from where it was
}

TEST_F(VirtualCameraTest, ADisabledBrainLeavesTheCameraAlone) {
    Make("A", {0, 0}, 5);
    Step();
    brain_->SetEnabled(false);
    Make("B", {10, 0}, 8);
    Step(20);
    EXPECT_EQ(At(), (Vec2{0, 0}));
    brain_->SetEnabled(true);  // enabled again: cuts to the live camera
    Step();
    EXPECT_EQ(At(), (Vec2{10, 0}));
    EXPECT_FLOAT_EQ(camera_->orthographicSize(), 8);
}

TEST(CameraPoseTest, TurnsTheShortWayRound) {
    const CameraPose a{{0, 0}, 350, 4}, b{{2, 0}, 10, 8};
    const CameraPose mid = CameraPose::Lerp(a, b, 0.5f);
    EXPECT_NEAR(mid.rotation, 360.0f, 1e-4f);
    EXPECT_EQ(mid.position, (Vec2{1, 0}));
    EXPECT_FLOAT_EQ(mid.orthographicSize, 6);
}

TEST(VirtualCameraSizeTest, RefusesASizeThatIsNotPositive) {
    Engine::World world;
    auto* cam = GameObject::Create("V")->AddComponent<VirtualCamera>();
    cam->SetOrthographicSize(6);
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        cam->SetOrthographicSize(bad);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 6);
}

}  // namespace
