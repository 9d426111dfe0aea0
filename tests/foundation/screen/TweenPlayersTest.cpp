// The two tween players: TweenUtil's there-and-back runs (endless, counted, repeatable or
// not, with a random start) and SimpleTween's jump-then-tween.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "foundation/screen/SimpleTween.h"
#include "foundation/screen/TweenUtil.h"

using namespace Engine;

namespace {

// A leg of 0.5 s takes 8 frames (8 * 0.0625) and a there-and-back cycle 16, so 4 frames of a
// linear leg are exactly half of it.
constexpr float kDt = 1.0f / 16.0f;  // exact in binary: run ends land on known frames

struct TweenPlayersTest : ::testing::Test {
    World world;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    // A TweenUtil on a fresh object, made active after its fields are set (as in a scene).
    TweenUtil* MakeUtil(bool loop, bool canRepeat, int cycles = 1) {
        // Switched off first, so that activation sees the finished settings and not the defaults.
        GameObject* go = GameObject::Create("Bobbing");
        go->SetActive(false);
        auto* t = go->AddComponent<TweenUtil>();
        t->loop = loop;
        t->canRepeat = canRepeat;
        t->cycles = cycles;
        t->duration = 0.5f;
        t->finalLocalValue = {2, 0, 0};
        t->easing = Ease::Linear;
        go->SetActive(true);
        return t;
    }
    static float X(const Component* c) { return c->transform().localPosition().x; }
};

TEST_F(TweenPlayersTest, ACountedRunGoesThereAndBackThenEndsOnce) {
    TweenUtil* t = MakeUtil(false, false, 2);
    int ends = 0;
    t->onEndEvent.Add([&] { ++ends; });
    t->Animate();
    Frames(8);  // there
    EXPECT_FLOAT_EQ(X(t), 2);
    Frames(8);  // and back: one cycle, not yet the end
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_EQ(ends, 0);
    // The second cycle ends at frame 32, which raises the one end event. The 16 frames after it
    // would show a third cycle or a repeated event.
    Frames(16);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_EQ(ends, 1);
    Frames(16);
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenPlayersTest, WithoutRepeatItPlaysOnceUntilStopped) {
    TweenUtil* t = MakeUtil(false, false);
    int ends = 0;
    t->onEndEvent.Add([&] { ++ends; });
    t->Animate();
    // The run takes 16 frames; the other 4 show that nothing follows it. The flag stays set after
    // the end, and this is what refuses the next Animate until Stop clears it.
    Frames(20);
    ASSERT_EQ(ends, 1);
    EXPECT_TRUE(t->isAlreadyAnimating);
    t->Animate();  // refused
    // Had the call been accepted, x would now be 1, half way to 2.
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_FALSE(Tween::IsTweening(&t->gameObject()));
    t->Stop();
    t->Animate();
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 1);
    // With the 4 frames before, this makes 20, enough for the 16 of the second run.
    Frames(16);
    EXPECT_EQ(ends, 2);
}

TEST_F(TweenPlayersTest, WithRepeatEachEndAllowsTheNextRun) {
    TweenUtil* t = MakeUtil(false, true);
    int ends = 0;
    t->onEndEvent.Add([&] { ++ends; });
    t->Animate();
    Frames(4);
    t->Animate();  // during a run: refused, the run goes on unchanged
    // The refused call came at frame 4, so the run ends 12 frames into this batch. With canRepeat
    // the end itself clears the flag, and no Stop is needed before the next Animate.
    Frames(16);
    ASSERT_EQ(ends, 1);
    EXPECT_FALSE(t->isAlreadyAnimating);
    t->Animate();
    Frames(20);
    EXPECT_EQ(ends, 2);
}

TEST_F(TweenPlayersTest, ALoopGoesBackAndForthForeverWithoutAnEnd) {
    TweenUtil* t = MakeUtil(true, false);
    int ends = 0;
    t->onEndEvent.Add([&] { ++ends; });
    t->Animate();
    // 88 frames are 11 legs of 8. An even number would finish at 0, where a tween that never ran
    // would be as well.
    Frames(8 * 11);  // an odd number of legs: at the far end
    EXPECT_FLOAT_EQ(X(t), 2);
    EXPECT_EQ(ends, 0);
    // Stop leaves the object where it is, here at 2, and does not take it back to the start. It
    // also clears the flag.
    t->Stop();
    Frames(4);
    EXPECT_FLOAT_EQ(X(t), 2);
    EXPECT_FALSE(t->isAlreadyAnimating);
}

TEST_F(TweenPlayersTest, RotationAndScaleRunsAndTheirSavedValues) {
    GameObject* go = GameObject::Create("Spinner");
    go->SetActive(false);
    auto* t = go->AddComponent<TweenUtil>();
    t->loop = false;
    t->duration = 0.5f;
    t->animationType = TweenUtil::Type::Rotation;
    t->finalLocalValue = {0, 0, 90};
    t->easing = Ease::Linear;
    go->SetActive(true);
    t->Animate();
    // One leg of 8 frames, so the object is at the far end with the way back still to come.
    Frames(8);
    EXPECT_FLOAT_EQ(go->transform().localEulerAngles().z, 90);

    // -30 + 360 = 330, 370 - 360 = 10 and -90 + 360 = 270. No frame is stepped from here on, so
    // the unfinished run cannot overwrite the values set by hand.
    go->transform().SetEulerAngles({-30, 370, -90});
    t->SaveLastValue();  // each angle brought into 0..360
    EXPECT_FLOAT_EQ(t->finalLocalValue.x, 330);
    EXPECT_NEAR(t->finalLocalValue.y, 10, 1e-3f);
    EXPECT_FLOAT_EQ(t->finalLocalValue.z, 270);

    // SaveLastValue reads the part of the transform that animationType names, so the type has to
    // be set before each call.
    t->animationType = TweenUtil::Type::Scale;
    go->transform().SetLocalScale({1.5f, 0.5f, 1});
    t->SaveLastValue();
    EXPECT_EQ(t->finalLocalValue, (Vec3{1.5f, 0.5f, 1}));
    t->animationType = TweenUtil::Type::Position;
    go->transform().SetLocalPosition({4, 5, 6});
    t->SaveLastValue();
    EXPECT_EQ(t->finalLocalValue, (Vec3{4, 5, 6}));
}

TEST_F(TweenPlayersTest, StartingWhenCreatedAtOnceOrAfterARandomShortDelay) {
    // A fixed seed gives the same delays on each run of the test.
    Random::Seed(7);
    const auto make = [](bool randomDelay) {
        GameObject* go = GameObject::Create("Float");
        go->SetActive(false);
        auto* t = go->AddComponent<TweenUtil>();
        t->startOnCreation = true;
        t->startRandomDelay = randomDelay;
        t->finalLocalValue = {1, 0, 0};
        go->SetActive(true);
        return t;
    };
    TweenUtil* now = make(false);
    // Checked before any frame: without a delay the run starts during activation itself.
    EXPECT_TRUE(now->isAlreadyAnimating);
    std::vector<TweenUtil*> delayed;
    for (int i = 0; i < 8; ++i) delayed.push_back(make(true));
    for (TweenUtil* t : delayed) EXPECT_FALSE(t->isAlreadyAnimating);
    // The cast drops a part of a frame, and the added one makes up for it, so the time stepped is
    // longer than the longest delay. A maximum of 1 s, for example, would give 16 + 1 = 17 frames.
    Frames(static_cast<int>(TweenUtil::kMaxStartDelay / kDt) + 1);
    for (TweenUtil* t : delayed) EXPECT_TRUE(t->isAlreadyAnimating);
}

// ---- SimpleTween ----

TEST_F(TweenPlayersTest, ASimpleTweenJumpsToItsStartAndEndsOnItsEndValue) {
    // Pairs a tween type with the transform value it moves, so that one loop can check all three.
    // The lambdas capture nothing and so convert to plain function pointers.
    struct Case {
        SimpleTween::Type type;
        Vec3 (*read)(const Transform&);
    };
    const Case cases[] = {
        {SimpleTween::Type::Position, [](const Transform& t) { return t.position(); }},
        {SimpleTween::Type::Scale, [](const Transform& t) { return t.localScale(); }},
        {SimpleTween::Type::Rotation, [](const Transform& t) { return t.eulerAngles(); }},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Tweened");
        go->SetActive(false);
        auto* s = go->AddComponent<SimpleTween>();
        s->startOnCreation = true;
        s->type = c.type;
        // Four of the eight frames are half the way: x goes from 1 to 3 and is at 2, y from 1 to 5
        // and is at 3.
        s->initialValue = {1, 1, 0};
        s->finalValue = {3, 5, 0};
        s->easing = Ease::Linear;
        s->duration = 0.5f;
        go->SetActive(true);
        // The test sets no target, so the tween has filled in its own object. The jump to the
        // start value has also happened by now, before the first frame.
        EXPECT_EQ(s->targetObject.Get(), go);
        EXPECT_TRUE(s->isAnimating);
        EXPECT_EQ(c.read(go->transform()), (Vec3{1, 1, 0})) << static_cast<int>(c.type);
        Frames(4);
        EXPECT_EQ(c.read(go->transform()), (Vec3{2, 3, 0})) << static_cast<int>(c.type);
        s->Animate();  // while running: refused, no restart from the start value
        EXPECT_EQ(c.read(go->transform()), (Vec3{2, 3, 0})) << static_cast<int>(c.type);
        Frames(4);
        EXPECT_EQ(c.read(go->transform()), (Vec3{3, 5, 0})) << static_cast<int>(c.type);
        EXPECT_FALSE(s->isAnimating);
        s->Animate();  // done: it may run again, from the start value
        EXPECT_EQ(c.read(go->transform()), (Vec3{1, 1, 0})) << static_cast<int>(c.type);
        // The last Animate left a run going, so the object is destroyed in the middle of it and a
        // frame is stepped after that.
        Destroy(go);
        Frames(1);
    }
}

TEST_F(TweenPlayersTest, DisablingASimpleTweenStopsItWhereItIs) {
    GameObject* go = GameObject::Create("Tweened");
    auto* s = go->AddComponent<SimpleTween>();
    s->finalValue = {4, 0, 0};
    s->easing = Ease::Linear;
    s->Animate();
    Frames(4);
    // Read rather than worked out, since the test is only about the position no longer changing
    // once the component is disabled.
    const float x = go->transform().position().x;
    s->SetEnabled(false);
    EXPECT_FALSE(s->isAnimating);
    Frames(8);
    EXPECT_EQ(go->transform().position().x, x);
}

TEST_F(TweenPlayersTest, ASimpleTweenWithoutAnEaseUsesTheDefaultOne) {
    GameObject* go = GameObject::Create("Tweened");
    auto* s = go->AddComponent<SimpleTween>();
    s->finalValue = {1, 0, 0};
    s->Animate();
    // 8 frames are 0.5 s, so the default run lasts 1 s. With an end value of 1, x is the eased
    // fraction itself and can be compared with Evaluate directly.
    Frames(8);  // half the time
    EXPECT_NEAR(go->transform().position().x, Evaluate(kDefaultEase, 0.5f), 1e-5f);
}

}  // namespace
