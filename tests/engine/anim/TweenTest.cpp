// Eases, curves, gradients and tweens stepped through a real world frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/time/Curve.h"
#include "engine/time/Easing.h"
#include "engine/data/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/anim/Tween.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

// Checks the animation maths from the bottom up: first ease functions as plain number mappings,
// then curves and gradients evaluated from their keys, then tweens that use them to drive
// transforms, floats and colours. The tween tests build a World, create tweens through the static
// Tween functions and advance time only by stepping that world, so setters and callbacks run
// inside a step or inside an explicit Kill or Complete. Tweens live in a manager tied to the
// current world; handles merely refer to them and go inactive when the tween ends. Callbacks
// capture test locals by reference, so those locals must outlive the tween's last step.
constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,   Ease::OutSine,  Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,  Ease::OutCubic, Ease::InOutCubic, Ease::OutBack,  Ease::OutBounce,
    Ease::OutElastic, Ease::InBack,   Ease::InOutBack, Ease::InBounce, Ease::InElastic,
};

// Compares without tolerance, for values a tween must write exactly: its end, its start after a
// punch or shake, or a position nothing should have touched since it was read.
void ExpectVec3Eq(Vec3 actual, Vec3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// For values that come out of interpolation, where rounding in the last bits is expected.
void ExpectVec3Near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- eases ----

TEST(TweenEasing, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
        // NaN fails every ordered comparison, so a clamp built from two range checks can let it
        // through. The rule fixed here is that it counts as the start, and a bad time cannot
        // spread into a transform.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
    }
}

TEST(TweenEasing, KnownMidValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // Most inputs have results that can be worked out by hand: InOutQuad at 0.25 is 2 * 0.25 *
    // 0.25 = 0.125, and OutSine at a third is sin(30 degrees) = 0.5. The bounce rows take the
    // first touch of 1 at 1/2.75 and then the lowest point of each later hop, so a wrong offset in
    // one hop fails its own row.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},  {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::OutBounce, 2.25f / 2.75f, 0.9375f}, {Ease::OutBounce, 2.625f / 2.75f, 0.984375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(TweenEasing, EasesMirrorTheirCounterparts) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},     {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic},   {Ease::InBack, Ease::OutBack},
                                           {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic},
                                           // the in-out eases are their own mirror
                                           {Ease::InOutSine, Ease::InOutSine},  {Ease::InOutQuad, Ease::InOutQuad},
                                           {Ease::InOutCubic, Ease::InOutCubic}, {Ease::InOutBack, Ease::InOutBack}};
    // Samples run from 0.05 to 0.95, which keeps away from the clamped ends and from 0.5, where
    // the in-out halves join.
    for (auto [in, out] : pairs)
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            SCOPED_TRACE(std::string(EaseName(in)) + " at " + std::to_string(t));
            // An in ease is its out ease turned by half a circle about the middle: in(t) = 1 -
            // out(1 - t). For InQuad at 0.15 that is 0.0225 = 1 - 0.9775.
            EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-5f);
        }
}

TEST(TweenEasing, NoEaseJumps) {
    // Piecewise eases (the halves of InOut, the hops of Bounce) must meet where they join.
    for (Ease e : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(e)));
        float previous = 0, widest = 0;
        // Neighbouring samples lie 0.0001 apart, so the 0.01 limit allows a slope of up to 100.
        // That leaves room for the steep elastic eases yet catches a gap of a hundredth or more
        // where two pieces fail to meet.
        for (int i = 1; i <= 10000; ++i) {
            const float v = Evaluate(e, i / 10000.0f);
            widest = std::max(widest, std::abs(v - previous));
            previous = v;
        }
        EXPECT_LT(widest, 0.01f);
    }
}

TEST(TweenEasing, OvershootingEasesLeaveTheRangeAndTheOthersStayInIt) {
    // Returns the lowest and highest value over the inner samples. The search begins at 0 and 1,
    // the values at the ends, so an ease that stays in range gives back exactly {0, 1} and only an
    // overshoot moves either number.
    auto extremes = [](Ease e) {
        float lo = 0, hi = 1;
        for (int i = 1; i < 200; ++i) {
            const float v = Evaluate(e, i / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.05f);
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_LT(extremes(Ease::InOutBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::InOutBack).second, 1.05f);
    for (Ease e : {Ease::InSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InBounce}) {
        SCOPED_TRACE(std::string(EaseName(e)));
        auto [lo, hi] = extremes(e);
        EXPECT_GE(lo, 0.0f);
        EXPECT_LE(hi, 1.0f);
    }
}

TEST(TweenEasing, NamesReadInAnyCase) {
    // The round trip through the name catches an ease that was added to one direction of the
    // mapping but not to the other.
    for (Ease e : kAllEases) EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    EXPECT_EQ(EaseFromName("outback"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("INOUTCUBIC"), Ease::InOutCubic);
    EXPECT_EQ(EaseFromName("OutBounce"), Ease::OutBounce);
    // An unknown name gives no value instead of falling back to some default ease, so the caller
    // can tell a typo from a real choice. The whole name has to match; a valid name with a letter
    // added is refused too.
    EXPECT_EQ(EaseFromName("Wobble"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    EXPECT_EQ(EaseFromName("OutBackX"), std::nullopt);
}

// ---- curves and gradients ----

TEST(TweenCurve, EvaluatesAtKeysBetweenAndBeyond) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    };
    // Time 1 value 2 to time 3 value 6, a slope of 2, so time 2 gives 4.
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A steep start: the out tangent bends the first half upwards.
    const AnimationCurve tangent{{{0, 0, 0, 2}, {1, 1, 0, 0}}};
    // Flat tangents at the keys make each segment a smooth step, which passes through the mean of
    // its two values half way: between 10 and 4 that is 7.
    const AnimationCurve three{{{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 4, 0, 0}}};
    // An infinite tangent marks a stepped segment. It has to be handled apart from the cubic,
    // since infinity times a zero weight would give NaN; the left value holds until the next key's
    // time is reached.
    const AnimationCurve step{{{0, 1, 0, INFINITY}, {1, 5, 0, 0}}};
    // The cubic rows check by hand. Smooth at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625. The
    // steep start adds 0.125 times its out tangent of 2 to the plain middle of 0.5, giving 0.75.
    // Outside the keys the nearest key's value holds, a single key holds everywhere, and no keys
    // give 0.
    const Case cases[] = {
        {"line at first key", line, 1, 2},   {"line between", line, 2, 4},      {"line at last key", line, 3, 6},
        {"line before", line, -10, 2},       {"line after", line, 10, 6},       {"smooth middle", smooth, 0.5f, 0.5f},
        {"smooth is flat early", smooth, 0.25f, 0.15625f}, {"tangent", tangent, 0.5f, 0.75f},
        {"middle key", three, 1, 10},        {"second segment", three, 1.5f, 7}, {"empty", AnimationCurve{}, 0.3f, 0},
        {"one key", AnimationCurve{{{5, 7, 1, 1}}}, -3, 7}, {"step holds", step, 0.9f, 1}, {"step lands", step, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(TweenCurve, OddKeysGiveAnswersNotCrashes) {
    // Two keys share time 0, so the segment between them has no length and dividing by it would
    // give NaN or infinity. At 0.5 the later duplicate must be the left key, which makes the
    // segment flat at 3.
    const AnimationCurve duplicate{{{0, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}}};
    EXPECT_EQ(duplicate.Evaluate(0.5f), 3.0f);
    // Keys out of order promise no particular value, merely a finite one.
    const AnimationCurve unsorted{{{1, 1, 0, 0}, {0, 5, 0, 0}, {2, 2, 0, 0}}};
    EXPECT_TRUE(std::isfinite(unsorted.Evaluate(0.5f)));
    EXPECT_TRUE(std::isfinite(unsorted.Evaluate(1.5f)));
    // Both ends of this line fall on time 1, and the first value wins.
    EXPECT_EQ(AnimationCurve::Linear(1, 1, 1, 4).Evaluate(1), 1.0f);
}

TEST(TweenCurve, GradientBlendsColourAndAlphaApart) {
    Gradient g;
    // Colour and alpha have separate key lists with different times, so each is searched and
    // blended on its own. At 0.25 the colour is half way from red to blue, while alpha has gone
    // 0.05 of the 0.4 between its keys, giving 1 - 0.125 = 0.875.
    g.colorKeys = {{Color(1, 0, 0), 0}, {Color(0, 0, 1), 0.5f}, {Color(0, 1, 0), 1}};
    g.alphaKeys = {{1, 0.2f}, {0, 0.6f}};
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1, {1, 0, 0, 1}},   {0, {1, 0, 0, 1}},       {0.25f, {0.5f, 0, 0.5f, 0.875f}}, {0.4f, {0.2f, 0, 0.8f, 0.5f}},
        {0.5f, {0, 0, 1, 0.25f}}, {0.75f, {0, 0.5f, 0.5f, 0}}, {1, {0, 1, 0, 0}}, {2, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
    }
    // Without keys a gradient is opaque white, which leaves a colour unchanged when multiplied by
    // it.
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), Color::White());
    // Alpha comes from the alpha keys only, whatever the colour keys hold.
    const Gradient tinted{{{Color(1, 0, 0, 0.2f), 0}}, {}};
    EXPECT_EQ(tinted.Evaluate(0.5f), Color(1, 0, 0, 1));
}

TEST(TweenCurve, CurvesAndGradientsReadFromJson) {
    AnimationCurve curve;
    // The keys leave out tangents, and the read must still succeed: absent fields are allowed.
    ASSERT_TRUE(Json::Read(R"({"keys":[{"time":0,"value":1},{"time":2,"value":3,"inTangent":0.5}]})", curve));
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_EQ(curve.keys[1].inTangent, 0.5f);
    EXPECT_EQ(curve.Evaluate(2), 3.0f);

    Gradient g;
    ASSERT_TRUE(Json::Read(
        R"({"colorKeys":[{"color":{"r":0,"g":0,"b":0,"a":1},"time":0},{"color":{"r":1,"g":1,"b":1,"a":1},"time":1}],)"
        R"("alphaKeys":[{"alpha":0.5,"time":0}]})",
        g));
    const Color mid = g.Evaluate(0.5f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
    // A single alpha key, here at time 0, applies to the whole range.
    EXPECT_EQ(mid.a, 0.5f);
}

// ---- tweens ----

class TweenTest : public ::testing::Test {
protected:
    // Declared before the object on purpose. Members are initialised in order, and
    // GameObject::Create takes no world argument, so one has to exist by then. The pointer and
    // reference below own nothing.
    World world;
    GameObject* go = GameObject::Create("Mover");
    Transform& tr = go->transform();

    // A quarter second is exact in binary, so four default frames add up to precisely one second.
    // The tests compare elapsed times and loop ends exactly and depend on this; a step such as 0.1
    // would drift.
    void Frames(int count, float dt = 0.25f) {
        for (int i = 0; i < count; ++i) world.Step(dt);
    }
};

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAndCompletesOnce) {
    tr.SetPosition({0.1f, 5, 0});
    // None of these numbers is exact as a float, so start + (end - start) could miss by a bit. The
    // last frame has to land on the end value itself.
    const Vec3 end{0.3f, -1.7f, 2.2f};
    int completes = 0, kills = 0;
    const TweenHandle h = Tween::Move(tr, end, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_EQ(h.Duration(), 1.0f);
    Frames(2);
    // Half way with the default out-quad ease is three quarters of the way.
    ExpectVec3Near(tr.position(), Vec3{0.1f, 5, 0} + (end - Vec3{0.1f, 5, 0}) * 0.75f);
    EXPECT_EQ(h.Elapsed(), 0.5f);
    Frames(1);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(h.IsActive());
    // The fourth frame reaches one second. Reaching the end naturally also runs the kill callback,
    // so OnKill suits cleanup that must happen with either ending.
    Frames(1);
    ExpectVec3Eq(tr.position(), end);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(Tween::IsTweening(go));
    // A finished tween must let go of the transform: a later move by other code has to stay.
    tr.SetPosition({9, 9, 9});
    Frames(3);
    ExpectVec3Eq(tr.position(), {9, 9, 9});
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    tr.SetLocalPosition({0, 0, 0});
    int completes = 0;
    Tween::LocalMoveX(tr, 20, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_EQ(tr.localPosition().x, 0.0f);
    tr.SetLocalPosition({10, 3, 0});  // moved during the delay: the tween starts from here
    // Four frames make 1 second, of which 0.5 went to the delay. The linear tween is therefore
    // half way from 10 to 20, at 15. Had the start been read at creation, x would be 10 here. Y
    // keeps its 3 because a single-axis move leaves the other axes alone.
    Frames(3);
    EXPECT_EQ(tr.localPosition().x, 15.0f);
    EXPECT_EQ(tr.localPosition().y, 3.0f);
    Frames(1);
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(tr.localPosition().x, 20.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LoopsAreCountedPerType) {
    struct Case {
        LoopType type;
        int loops;
        float inSecondLoop;  // value a quarter into the second loop
        float final;
    };
    // After 1.25 loops Restart is at 0.25 again, Yoyo is on its way back at 0.75, and Incremental
    // has added a whole range to reach 1.25. Yoyo ends at its start after an even number of loops
    // and at its end after an odd number, hence the two rows.
    const Case cases[] = {
        {LoopType::Restart, 2, 0.25f, 1},
        {LoopType::Yoyo, 2, 0.75f, 0},
        {LoopType::Yoyo, 3, 0.75f, 1},
        {LoopType::Incremental, 2, 1.25f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " loops " << c.loops);
        float value = -1;
        int completes = 0;
        // A null target makes a free tween, tied to no object. The callbacks refer to locals of
        // this pass of the loop, so the tween has to finish before the pass ends.
        const TweenHandle h = Tween::Float(nullptr, 0, 1, 1, [&](float v) { value = v; })
                                  .SetEase(Ease::Linear)
                                  .SetLoops(c.loops, c.type)
                                  .OnComplete([&] { ++completes; });
        EXPECT_EQ(h.Duration(), static_cast<float>(c.loops));
        Frames(5);
        EXPECT_FLOAT_EQ(value, c.inSecondLoop);
        // Passing false leaves finished loops out: 0.25 into the current one, not 1.25 in total.
        EXPECT_EQ(h.Elapsed(false), 0.25f);
        // A run takes 4 frames per loop. Five are done and one is kept for the check below, so two
        // loops need 2 more here and three loops need 6.
        Frames(4 * c.loops - 6);
        EXPECT_EQ(completes, 0);
        Frames(1);
        EXPECT_EQ(value, c.final);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilKilled) {
    int completes = 0, kills = 0;
    const TweenHandle h = Tween::LocalMoveY(tr, 4, 0.5f)
                              .SetLoops(-1, LoopType::Yoyo)
                              .OnComplete([&] { ++completes; })
                              .OnKill([&] { ++kills; });
    EXPECT_TRUE(std::isinf(h.Duration()));
    // The 10.1 seconds make twenty loops of 0.5 and 0.1 more, so the tween is on a forward pass
    // and clear of both ends. A round 100 frames would leave it at a turning point, where the
    // strict bounds below could fail.
    Frames(101, 0.1f);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(h.IsPlaying());
    const float held = tr.localPosition().y;
    EXPECT_GT(held, 0.0f);
    EXPECT_LT(held, 4.0f);
    h.Kill();
    Frames(10, 0.1f);
    EXPECT_EQ(tr.localPosition().y, held);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillCompletesOnlyWhenAsked) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill(false)");
        tr.SetLocalScale({1, 1, 1});
        int completes = 0, kills = 0;
        const TweenHandle h = Tween::Scale(tr, 3.3f, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Frames(1);
        const Vec3 mid = tr.localScale();
        // Kill(true) jumps to the end value and runs the complete callback before the tween goes;
        // Kill(false) leaves the value where the last frame put it. The kill callback runs once in
        // both cases.
        h.Kill(complete);
        ExpectVec3Eq(tr.localScale(), complete ? Vec3{3.3f, 3.3f, 3.3f} : mid);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(h.IsActive());
        h.Kill(true);  // a dead handle does nothing
        Frames(4);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
    }
}

TEST_F(TweenTest, CompleteBeforeTheStartReadsTheStartValueFirst) {
    tr.SetLocalPosition({1, 0, 0});
    const TweenHandle h = Tween::LocalMove(tr, {2, 0, 0}, 1).SetDelay(5).SetLoops(2, LoopType::Incremental);
    // No frame has run and the delay is still open, so the start of 1 has not been read yet.
    // Complete must read it first, then apply both loops: each adds the distance 2 - 1, so x ends
    // at 3.
    h.Complete();
    ExpectVec3Eq(tr.localPosition(), {3, 0, 0});
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndCreateTweens) {
    // A tween that completes itself from its own update.
    int completes = 0, updates = 0;
    // Declared apart from its assignment because the callback needs the handle, which exists only
    // once the chain has returned. This works as callbacks wait for a step and do not run during
    // creation.
    TweenHandle self;
    self = Tween::MoveX(tr, 8, 10).OnUpdate([&] {
        if (++updates == 2) self.Kill(true);
    });
    self.OnComplete([&] {
        ++completes;
        self.OnComplete([] {});  // replacing the running callback is safe
        self.Complete();         // again, from inside: nothing more happens
    });

    // A tween whose end kills everything else and starts a fresh tween.
    float other = -1, fresh = -1;
    // Stepped before the tween that kills it, since tweens run in creation order. It therefore
    // gets a value in the second frame too, and that value is what must stay unchanged later.
    const TweenHandle victim = Tween::Float(nullptr, 0, 1, 10, [&](float v) { other = v; });
    // Ends in the second frame. KillEverything then runs while the manager is still walking its
    // tweens and while this one is completing, so removal cannot disturb the walk.
    Tween::Float(nullptr, 0, 1, 0.5f, [](float) {}).OnComplete([&] {
        Tween::KillEverything();
        Tween::Float(nullptr, 0, 1, 1, [&](float v) { fresh = v; }).SetEase(Ease::Linear);
    });

    Frames(2);
    EXPECT_EQ(tr.position().x, 8.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(fresh, -1.0f);  // made during the step: starts next frame
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 1u);
    const float otherAtKill = other;
    Frames(1);
    EXPECT_EQ(fresh, 0.25f);
    EXPECT_EQ(other, otherAtKill);
    EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, TweensMadeInACallbackWaitForTheNextFrame) {
    int runs = 0;
    TweenHandle maker;
    maker = Tween::Float(nullptr, 0, 1, 10, [](float) {}).OnUpdate([&] {
        // A hundred additions are meant to make the manager's storage grow in the middle of its
        // walk. References held across a callback would dangle if that storage moved.
        for (int i = 0; i < 100; ++i) Tween::Float(nullptr, 0, 1, 10, [&](float) { ++runs; });
        // Clears the callback from within itself, so a single batch is made and the counts below
        // stay fixed.
        maker.OnUpdate(nullptr);
    });
    Tween::Float(nullptr, 0, 1, 10, [](float) {});  // stepped after the maker, in the same walk
    Frames(1);
    EXPECT_EQ(runs, 0);
    // The maker, the plain tween and the hundred new ones: new tweens count as active at once even
    // though they have not been stepped.
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 102u);
    Frames(1);
    EXPECT_EQ(runs, 100);
}

TEST_F(TweenTest, UpdateCallbackMayReplaceItself) {
    std::vector<int> calls;
    TweenHandle h;
    h = Tween::Float(nullptr, 0, 1, 10, [](float) {}).OnUpdate([&] {
        calls.push_back(1);
        // Assigning a new callback while the old one runs must not destroy the old one's captures
        // under it. The replacement takes over from the next frame, hence 1, 2, 2.
        h.OnUpdate([&] { calls.push_back(2); });
    });
    Frames(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeStands) {
    float scaled = -1, unscaled = -1;
    int unscaledCompletes = 0;
    world.clock().timeScale = 0;
    Tween::Float(nullptr, 0, 1, 1, [&](float v) { scaled = v; });
    Tween::Float(nullptr, 0, 1, 1, [&](float v) { unscaled = v; }).SetUnscaled().OnComplete([&] {
        ++unscaledCompletes;
    });
    Frames(4);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(unscaledCompletes, 1);
    // Not -1: with time standing still the scaled tween still starts and writes its start value,
    // it just gets no further.
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, PauseHoldsTimeAndPlayResumes) {
    float value = -1;
    const TweenHandle h = Tween::Float(nullptr, 0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Frames(1);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // A full second passes while paused, enough to finish the tween if paused time counted. Three
    // more frames after Play then complete it from 0.25.
    Frames(4);
    EXPECT_EQ(value, 0.25f);
    EXPECT_EQ(h.Elapsed(), 0.25f);
    h.Play();
    Frames(3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    int updates = 0, completes = 0, kills = 0;
    const TweenHandle h = Tween::Move(tr, {5, 5, 0}, 1)
                              .OnUpdate([&] { ++updates; })
                              .OnComplete([&] { ++completes; })
                              .OnKill([&] { ++kills; });
    // A free tween tied to the object by SetTarget goes with it as well.
    GameObject* other = GameObject::Create("Other");
    int otherUpdates = 0;
    Tween::Float(nullptr, 0, 1, 1, [&](float) { ++otherUpdates; }).SetTarget(go);
    Tween::Float(other, 0, 1, 10, [](float) {});
    Frames(1);
    Destroy(go);  // freed at the end of the next frame; the tween runs that frame still
    Frames(1);
    EXPECT_EQ(updates, 2);
    Frames(3);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(otherUpdates, 2);
    // Losing the target is not an ending the callbacks hear about: neither complete nor kill runs.
    // Cleanup that must happen when an object is destroyed cannot rely on OnKill.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_TRUE(Tween::IsTweening(other));
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 1u);
}

TEST_F(TweenTest, TargetDestroyedInsideItsOwnCallbackIsNotTouchedAgain) {
    int updates = 0;
    // The target is freed during the tween's own callback, so the manager has to check it again
    // after each callback before using the tween further. From here on the fixture's go and tr
    // dangle and the test must not use them.
    Tween::PunchScale(tr, {1, 1, 0}, 1).OnUpdate([&] {
        ++updates;
        DestroyImmediate(go);
    });
    Tween::Scale(tr, 2, 1);  // a second tween on the freed transform, later in the same step
    // A setter that destroys its own target: the update callback must not run after it.
    GameObject* other = GameObject::Create("Other");
    int otherUpdates = 0;
    // Takes the pointer by value. The setter runs before the update callback, so the target has to
    // be checked between the two as well.
    Tween::Float(other, 0, 1, 1, [other](float) { DestroyImmediate(other); }).OnUpdate([&] { ++otherUpdates; });
    Frames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(otherUpdates, 0);
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllAndCompleteAllReachOnlyTheirTarget) {
    GameObject* other = GameObject::Create("Other");
    Tween::Move(tr, {4, 0, 0}, 1);
    Tween::Scale(tr, 2, 1);
    Tween::Move(other->transform(), {4, 0, 0}, 1);
    Frames(1);
    // Reaches both the move and the scale on this object, whatever property they drive.
    Tween::KillAll(go);
    EXPECT_FALSE(Tween::IsTweening(go));
    EXPECT_TRUE(Tween::IsTweening(other));
    const Vec3 held = tr.position();
    Frames(1);
    ExpectVec3Eq(tr.position(), held);

    Tween::Rotate(tr, {0, 0, 90}, 1);
    Tween::LocalRotate(other->transform(), {0, 0, 45}, 1);
    // Finishes the rotation without a frame having passed. The other object's rotation was made
    // just before and must not have been carried along.
    Tween::CompleteAll(go);
    EXPECT_EQ(tr.eulerAngles().z, 90.0f);
    EXPECT_NE(other->transform().localEulerAngles().z, 45.0f);
    EXPECT_TRUE(Tween::IsTweening(other));
}

TEST_F(TweenTest, LaterTweensApplyLaterInAFrame) {
    Tween::LocalMoveX(tr, 10, 1);
    Tween::LocalMoveX(tr, -10, 1);
    // Both tweens write the same axis and the one created last wins. A quarter of the default ease
    // covers 0.4375 of the way, so x is -4.375 if the second started from 0, or about -1.9 if it
    // started from what the first wrote; the sign holds either way.
    Frames(1);
    EXPECT_LT(tr.localPosition().x, 0.0f);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToItsStart) {
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        const Vec3 start{2, 2, 1};
        tr.SetLocalScale(start);
        Tween::PunchScale(tr, {0.5f, 1, 0}, 0.5f, 6, elasticity);
        float lowest = 0, highest = 0;
        // Thirty steps of a sixtieth cover the whole half second. Y is measured because its punch
        // is 1, so the swing reads as a fraction of the strength; z has no punch and must stay
        // exactly the same.
        for (int i = 0; i < 30; ++i) {
            world.Step(1 / 60.0f);
            const float d = tr.localScale().y - start.y;
            lowest = std::min(lowest, d);
            highest = std::max(highest, d);
            EXPECT_EQ(tr.localScale().z, start.z);
        }
        ExpectVec3Eq(tr.localScale(), start);
        EXPECT_GT(highest, 0.5f);
        EXPECT_LE(highest, 1.0f);
        // With elasticity 0 the scale swings out and back to the start but never below it; with 1
        // it also swings to the far side.
        if (elasticity == 0)
            EXPECT_EQ(lowest, 0.0f);
        else
            EXPECT_LT(lowest, -0.3f);
        EXPECT_FALSE(Tween::IsTweening(go));
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsToItsStart) {
    const Vec3 start{1, 2, 3};
    // Puts the object back to the start first, so two calls differ only in the random numbers they
    // draw.
    auto shake = [&] {
        tr.SetLocalPosition(start);
        Tween::ShakePosition(tr, 0.5f, {0.4f, 0.2f, 0}, 20);
        std::vector<Vec3> path;
        for (int i = 0; i < 30; ++i) {
            world.Step(1 / 60.0f);
            path.push_back(tr.localPosition());
        }
        return path;
    };
    Random::Seed(11);
    const std::vector<Vec3> path = shake();
    float farthest = 0;
    for (const Vec3& p : path) {
        const Vec3 d = p - start;
        // Strength bounds each axis separately, not the length of the offset. The small margin
        // covers rounding from adding the offset to the start and subtracting it again; z, with no
        // strength, needs none.
        EXPECT_LE(std::abs(d.x), 0.4f + 1e-5f);
        EXPECT_LE(std::abs(d.y), 0.2f + 1e-5f);
        EXPECT_EQ(d.z, 0.0f);
        farthest = std::max(farthest, d.Magnitude());
    }
    EXPECT_GT(farthest, 0.1f);
    ExpectVec3Eq(path.back(), start);
    EXPECT_FALSE(Tween::IsTweening(go));
    Random::Seed(11);
    EXPECT_EQ(shake(), path);  // a seeded run shakes the same way
}

TEST_F(TweenTest, CurveEaseAndRelativeEnd) {
    // A curve that goes up and back: the tween ends where it began.
    AnimationCurve there{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    tr.SetLocalPosition({2, 0, 0});
    // With a curve as its ease, a tween finishes at the curve's last value. That is 0 here, so x
    // returns to 2; writing the end value blindly on the last frame would leave it at 6.
    Tween::LocalMove(tr, {6, 0, 0}, 1).SetEase(there);
    Frames(2);
    EXPECT_FLOAT_EQ(tr.localPosition().x, 6.0f);
    Frames(2);
    EXPECT_EQ(tr.localPosition().x, 2.0f);

    Color tint = Color(0.2f, 0.2f, 0.2f, 1);
    // Relative makes the given value an offset from what the getter returns at the start: red goes
    // to 0.2 + 0.5 = 0.7 and alpha to 1 - 0.5 = 0.5. A negative part is therefore valid.
    Tween::To(go, [&] { return tint; }, [&](Color c) { tint = c; }, Color(0.5f, 0, 0.1f, -0.5f), 1).SetRelative();
    Frames(4);
    EXPECT_NEAR(tint.r, 0.7f, 1e-6f);
    EXPECT_NEAR(tint.g, 0.2f, 1e-6f);
    EXPECT_NEAR(tint.b, 0.3f, 1e-6f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-6f);
}

TEST_F(TweenTest, BadInputIsLoggedAndSafe) {
    LogCapture log;
    // Without a getter there is no start value to read, so no tween is made. The returned handle
    // is inactive, and chained calls on it do nothing, which lets callers chain without checking.
    const TweenHandle none = Tween::To<Vec2>(go, nullptr, [](Vec2) {}, Vec2{1, 1}, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "getter"));
    none.SetEase(Ease::InBack).SetLoops(3).OnComplete([] {}).Kill(true);  // all harmless

    float value = -1;
    int completes = 0;
    Tween::Float(nullptr, 0, 7, -2, [&](float v) { value = v; }).OnComplete([&] { ++completes; });
    Tween::Float(nullptr, 0, 7, std::nanf(""), [](float) {}).SetDelay(-1);
    // One warning each for the negative duration, the NaN duration and the negative delay. The bad
    // durations count as zero, so the first tween lands on 7 and completes in its first frame.
    EXPECT_GE(log.Count(LogLevel::Warning), 3);
    Frames(1);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(completes, 1);

    // An endless tween of no length holds its end and does not spin.
    Tween::Float(nullptr, 0, 3, 0, [&](float v) { value = v; }).SetLoops(-1, LoopType::Incremental);
    // With zero length, any amount of time holds endlessly many loops, so counting them off would
    // never finish. Incremental would also show a counted loop as 6 or more instead of 3.
    Frames(2);
    EXPECT_EQ(value, 3.0f);
}

TEST(TweenWorlds, HandlesAndTweensEndWithTheirWorld) {
    TweenHandle old;
    int callbacks = 0;
    {
        World first;
        GameObject* go = GameObject::Create("Mover");
        old = Tween::Move(go->transform(), {1, 0, 0}, 1).OnKill([&] { ++callbacks; }).OnComplete([&] {
            ++callbacks;
        });
        Tween::Float(nullptr, 0, 1, 1, [&](float) { ++callbacks; }).OnKill([&] { ++callbacks; });
        first.Step(0.1f);
        // The step above ran the free tween's setter, which counts too. Starting again from zero
        // leaves just what happens during teardown.
        callbacks = 0;
    }
    EXPECT_EQ(callbacks, 0);  // no callback runs while a world is torn down
    World second;
    GameObject* go = GameObject::Create("Mover");
    Tween::Move(go->transform(), {1, 0, 0}, 1);
    EXPECT_FALSE(old.IsActive());
    // The handle outlived its world. The new tween may well occupy the same place in the new
    // manager, so the handle must be told apart by more than its position, or this call would kill
    // a stranger's tween.
    old.Kill();
    EXPECT_TRUE(Tween::IsTweening(go));
    second.Step(0.5f);
    EXPECT_GT(go->transform().position().x, 0.0f);
}

}  // namespace
