/*
 * Steps a small world and compares positions to check components that copy another object's
 * position onto their own. MakeFollower prepares a follower on an inactive object and activates it
 * last, which is when the choice between target and demoTarget is made. The demo query is
 * process-wide state, so the fixture clears it after each test. The camera test uses Mover to
 * shift the tagged camera during the frame and shows that followers read the position after that
 * move.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "foundation/profanity/BuildKind.h"
#include "foundation/profanity/FollowCamera.h"
#include "foundation/profanity/TransformFollowsTransform.h"

using Game::Scripts::Utils::BuildKind;
using Game::Scripts::Utils::FollowCamera;
using Game::Scripts::Utils::TransformFollowsTransform;

namespace {

// Moves its object in the main pass, as a camera controller would.
struct Mover : Engine::Component {
    Engine::Vec3 step{1, 2, 3};
    void Update() override { transform().SetPosition(transform().position() + step); }
};

struct FollowersTest : ::testing::Test {
    void TearDown() override { BuildKind::SetDemoQuery(nullptr); }

    // Fields are set before the created step runs, as a template would have them.
    TransformFollowsTransform* MakeFollower(Engine::GameObject* target, Engine::GameObject* demoTarget,
                                            bool autoUpdate, bool blockZ) {
        auto* go = Engine::GameObject::Create("Follower");
        go->SetActive(false);
        // The z of -2 differs from the z of the targets used below, so a blocked z shows up as -2
        // rather than passing by chance.
        go->transform().SetPosition({0, 0, -2});
        auto* follower = go->AddComponent<TransformFollowsTransform>();
        follower->target = target;
        follower->demoTarget = demoTarget;
        follower->autoUpdate = autoUpdate;
        follower->blockZ = blockZ;
        go->SetActive(true);
        return follower;
    }

    Engine::World world;
};

TEST_F(FollowersTest, TransformFollowerMovesOnlyWhenAskedAndKeepsZWhenBlocked) {
    struct Case {
        bool autoUpdate, blockZ;
        Engine::Vec3 expected;
    };
    const Case cases[] = {
        {false, false, {0, 0, -2}},
        {true, false, {3, 4, 5}},
        {true, true, {3, 4, -2}},
    };
    auto* target = Engine::GameObject::Create("Target");
    for (const Case& c : cases) {
        // Put back for each case; followers of earlier cases stay in the world, but each is
        // checked before the next one is made.
        target->transform().SetPosition({3, 4, 5});
        auto* follower = MakeFollower(target, nullptr, c.autoUpdate, c.blockZ);
        world.Step(0.016f);
        EXPECT_EQ(follower->transform().position(), c.expected) << c.autoUpdate << c.blockZ;

        follower->Refresh({7, 8, 9});  // by hand, the same rule
        // With z blocked, {7, 8, 9} lands as {7, 8, -2}. The case with autoUpdate off moves here
        // too, so that flag governs only the per-frame copy.
        EXPECT_EQ(follower->transform().position(), (Engine::Vec3{7, 8, c.blockZ ? -2.0f : 9.0f}));
    }
}

TEST_F(FollowersTest, ADemoBuildFollowsTheDemoTargetWhenThereIsOne) {
    auto* target = Engine::GameObject::Create("Target");
    auto* demo = Engine::GameObject::Create("DemoTarget");
    target->transform().SetPosition({1, 0, 0});
    demo->transform().SetPosition({-1, 0, 0});

    BuildKind::SetDemoQuery([] { return true; });
    auto* withDemo = MakeFollower(target, demo, true, false);
    auto* withoutDemo = MakeFollower(target, nullptr, true, false);
    // Changed before the first step on purpose: withDemo was activated under the demo answer and
    // must keep demo as its target, while fullBuild is activated under this one and ignores its
    // demoTarget.
    BuildKind::SetDemoQuery([] { return false; });
    auto* fullBuild = MakeFollower(target, demo, true, false);
    world.Step(0.016f);

    EXPECT_EQ(withDemo->target.Get(), demo);
    EXPECT_EQ(withDemo->transform().position().x, -1);
    EXPECT_EQ(withoutDemo->target.Get(), target);
    EXPECT_EQ(fullBuild->transform().position().x, 1);
}

TEST_F(FollowersTest, CameraFollowerIsOnTheCameraInTheSameFrameItMoved) {
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>();
    cameraObject->AddComponent<Mover>();

    auto* plain = Engine::GameObject::Create("Backdrop")->AddComponent<FollowCamera>();
    auto* flat = Engine::GameObject::Create("Flat");
    flat->transform().SetPosition({0, 0, 10});
    flat->AddComponent<FollowCamera>()->blockZ = true;

    world.Step(0.016f);
    // Two moves of {1, 2, 3} put the camera at {2, 4, 6}. A follower that ran before Mover would
    // lag one frame behind, at {1, 2, 3}.
    world.Step(0.016f);
    // Nobody assigned this target; the follower found the camera object by itself.
    EXPECT_EQ(plain->target.Get(), cameraObject);
    EXPECT_EQ(plain->transform().position(), (Engine::Vec3{2, 4, 6}));
    EXPECT_EQ(flat->transform().position(), (Engine::Vec3{2, 4, 10}));
}

}  // namespace
