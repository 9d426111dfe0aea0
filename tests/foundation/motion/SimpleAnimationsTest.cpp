// The small motion players: the pop-in when an object becomes active (once or every time),
// constant rotation, and the back-and-forth move and scale.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Curve.h"
#include "engine/time/Easing.h"
#include "foundation/motion/SimpleRotation.h"
#include "foundation/motion/TweenBehaviour.h"
#include "foundation/motion/TweenMove.h"
#include "foundation/motion/TweenScale.h"

using namespace Engine;
using namespace Quellis::Utils::SimpleAnimations;
using Quellis::Utils::TweenUtilities::EngineCallback;
using Quellis::Utils::TweenUtilities::TweenBehaviour;

namespace {

// One sixteenth is exact in binary, so frame times add up without rounding: 8 frames are exactly
// half a second.
constexpr float kDt = 1.0f / 16.0f;

struct SimpleAnimationsTest : ::testing::Test {
    World world;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    // Leaves the object inactive, so a test can change more fields before the activation that
    // triggers the first run. The animation takes the scale from 0 to 1.
    TweenBehaviour* MakePopIn(bool onlyOnce) {
        GameObject* go = GameObject::Create("Badge");
        go->SetActive(false);
        auto* b = go->AddComponent<TweenBehaviour>();
        b->forceStartValue = true;
        b->startValue = {0, 0, 0};
        b->vector = {1, 1, 1};
        b->onlyOnce = onlyOnce;
        return b;
    }
    // Both switches happen between two frames, and the second still has to count as a new
    // activation.
    static void Reactivate(GameObject& go) {
        go.SetActive(false);
        go.SetActive(true);
    }
};

TEST_F(SimpleAnimationsTest, APopInRunsEachTimeItsObjectBecomesActive) {
    TweenBehaviour* b = MakePopIn(false);
    GameObject& go = b->gameObject();
    go.SetActive(true);
    // No frame has run yet: the start value is applied during the activation itself, so the object
    // isn't seen at full size first.
    EXPECT_EQ(go.transform().localScale(), (Vec3{0, 0, 0}));  // forced start
    Frames(8);                                                 // 0.5 s
    EXPECT_EQ(go.transform().localScale(), (Vec3{1, 1, 1}));
    Reactivate(go);
    EXPECT_EQ(go.transform().localScale(), (Vec3{0, 0, 0}));
    Frames(4);
    // Four frames are 0.25 s, half of the 0.5 s run, and InOutCubic gives 0.5 there.
    EXPECT_NEAR(go.transform().localScale().x, Evaluate(Ease::InOutCubic, 0.5f), 1e-5f);
}

TEST_F(SimpleAnimationsTest, APopInMarkedOnceRunsOncePerLifeHoweverOftenActivated) {
    TweenBehaviour* b = MakePopIn(true);
    GameObject& go = b->gameObject();
    go.SetActive(true);
    Frames(8);
    ASSERT_EQ(go.transform().localScale(), (Vec3{1, 1, 1}));
    // The pop-in stays between 0 and 1, so a scale of 2 reveals a repeated run at once.
    go.transform().SetLocalScale({2, 2, 2});
    for (int i = 0; i < 3; ++i) {
        Reactivate(go);
        Frames(8);
        EXPECT_EQ(go.transform().localScale(), (Vec3{2, 2, 2}));
    }
    b->Execute();  // a direct call is refused too
    EXPECT_EQ(go.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(b->done);
}

TEST_F(SimpleAnimationsTest, APopInActsOnlyOnActivationAndCanFollowACurve) {
    TweenBehaviour* other = MakePopIn(false);
    other->callback = EngineCallback::Started;  // not acted on
    other->gameObject().SetActive(true);
    Frames(2);
    // The scale is still the default 1, so even the forced start value of 0 wasn't applied.
    EXPECT_EQ(other->gameObject().transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(other->done);

    TweenBehaviour* curved = MakePopIn(false);
    curved->useCustomAnimationCurve = true;
    curved->animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    curved->gameObject().SetActive(true);
    // 0.25 s of the 0.5 s run is time 0.5 on the curve, and the straight line from (0, 0) to (1,
    // 1) gives 0.5.
    Frames(4);
    EXPECT_NEAR(curved->gameObject().transform().localScale().x, 0.5f, 1e-5f);
}

TEST_F(SimpleAnimationsTest, ARotationTurnsBySpeedTimesGameTime) {
    auto* r = GameObject::Create("Windmill")->AddComponent<SimpleRotation>();
    r->speed = {0, 0, -90};
    Frames(8);
    EXPECT_FLOAT_EQ(r->transform().localEulerAngles().z, -45);
    // The same 8 frames now count as one second of game time, adding -90 degrees to the -45
    // already turned.
    world.clock().timeScale = 2;
    Frames(8);
    EXPECT_FLOAT_EQ(r->transform().localEulerAngles().z, -135);
}

TEST_F(SimpleAnimationsTest, AMoveGoesToItsOffsetAndBackForever) {
    GameObject* cloud = GameObject::Create("Cloud");
    cloud->transform().SetPosition({1, 2, 0});
    auto* m = cloud->AddComponent<TweenMove>();
    // The destination is an offset from the starting position: (1, 2) plus (4, 0) gives (5, 2).
    m->destination = {4, 0, 0};
    Frames(1);  // started
    EXPECT_EQ(m->origin, (Vec3{1, 2, 0}));
    EXPECT_EQ(m->relativeDestination, (Vec3{5, 2, 0}));
    // The starting frame counts towards the motion, so this makes 8 frames, half of the one-second
    // way out: 1 + 4 * 0.5 = 3.
    Frames(7);
    EXPECT_NEAR(cloud->transform().position().x, 3, 1e-5f);  // linear: half way at half time
    Frames(8);
    EXPECT_NEAR(cloud->transform().position().x, 5, 1e-5f);
    Frames(16);
    EXPECT_NEAR(cloud->transform().position().x, 1, 1e-5f);
    // 320 frames are ten full trips out and back, ending at x = 1; the last 8 lead half way out
    // again. The tolerance is wider after so many frames.
    Frames(16 * 20 + 8);
    EXPECT_NEAR(cloud->transform().position().x, 3, 1e-4f);  // still going
}

TEST_F(SimpleAnimationsTest, WithoutALoopAMoveOrScaleStopsAtItsEnd) {
    GameObject* go = GameObject::Create("Sign");
    auto* m = go->AddComponent<TweenMove>();
    m->destination = {0, 1, 0};
    m->loop = false;
    auto* s = go->AddComponent<TweenScale>();
    s->destination = {0.5f, 0.5f, 0};
    s->loop = false;
    s->cycleDuration = 0.5f;
    // 40 frames are 2.5 s, well past both ends. A looping move would be half way at that moment,
    // not at its destination.
    Frames(40);
    EXPECT_EQ(go->transform().position(), (Vec3{0, 1, 0}));
    EXPECT_EQ(go->transform().localScale(), (Vec3{1.5f, 1.5f, 1}));
}

TEST_F(SimpleAnimationsTest, AScaleBreathesWithTheDefaultEase) {
    GameObject* flower = GameObject::Create("Flower");
    flower->transform().SetLocalScale({2, 2, 1});
    auto* s = flower->AddComponent<TweenScale>();
    s->destination = {1, 1, 0};
    Frames(1);
    EXPECT_EQ(s->relativeDestination, (Vec3{3, 3, 1}));
    Frames(7);
    // After 8 frames the scale is half way in time, so the eased fraction of the offset 1 is added
    // to the starting 2.
    EXPECT_NEAR(flower->transform().localScale().x, 2 + Evaluate(kDefaultEase, 0.5f), 1e-5f);
    // 8 frames finish the growth to 3 and 16 bring it back to 2.
    Frames(8 + 16);
    EXPECT_NEAR(flower->transform().localScale().x, 2, 1e-5f);
}

}  // namespace
