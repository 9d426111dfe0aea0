// Clips played on a small character: what each kind of key sets at known times, the end
// notice, holding the pose while disabled, tracks that lead nowhere, and objects destroyed
// while a clip plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/object/Resources.h"
#include "engine/render/AnimatedSpriteProperties.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Easing.h"
#include "engine/ui/AnimatedUiProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/anim/AnimationFixture.h"

namespace {

using namespace AnimTest;

using ClipPlayerTest = AnimationFixture;

// Written out here so that the expected values do not come from the easing code under test. For
// example, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }

// ---- what keys set ----

TEST_F(ClipPlayerTest, KeysFollowTheirEasesAndCurvesOverTime) {
    auto clip = std::make_shared<AnimationClip>();
    // x eases out to 8 over the first second, then follows an S-curve back to 4.
    auto& move = clip->AddTrack("visuals/body", "Transform.localPosition");
    // An ease belongs to the key that ends a stretch: OutQuad on the second key shapes the way
    // from 0 to 1 s, and the curve on the third shapes the way from 1 to 2 s.
    move.keys = {Key(0, V(0, 0)), Key(1, V(8, 2), Ease::OutQuad), Key(2, V(4, 2))};
    move.keys[2].curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    clip->AddTrack("visuals", "Transform.localScale").keys = {Key(0, V(1, 1, 1)), Key(2, V(3, 1, 1))};
    clip->AddTrack("visuals/body", "Transform.localEulerAngles").keys = {Key(0, V(0, 0, 0)),
                                                                          Key(2, V(0, 0, 360), Ease::InCubic)};
    clip->AddTrack("visuals/body", "TestLook.tint").keys = {Key(0, AnimatedValue::FromColor({1, 0, 0, 1})),
                                                            Key(1, AnimatedValue::FromColor({0, 0, 1, 1}))};
    // The first key is at 1 s, and before it the track holds that key's value, so alpha stays 1
    // through the first second. This track has to take effect after the tint track, whose setter
    // also writes alpha.
    clip->AddTrack("visuals/body", "TestLook.alpha").keys = {Key(1, F(1)), Key(2, F(0), Ease::OutQuad)};
    auto* player = root->AddComponent<ClipPlayer>();
    player->Play(clip);

    const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const struct {
        // Row 4 is 0.25 s: x is 8 * 0.4375 = 3.5, the scale is 1 + 2 * 0.125 = 1.25, and the angle
        // is 360 * 0.125 cubed, as its stretch lasts 2 s. In row 24 the second stretch of x is
        // half done.
        int frame;  // seconds = frame / 16
        float x, y, scaleX, angle, red, blue, alpha;
    } rows[] = {
        {4, 8 * OutQuad(0.25f), 2 * OutQuad(0.25f), 1.25f, 360 * std::pow(0.125f, 3), 0.75f, 0.25f, 1},
        {8, 6, 1.5f, 1.5f, 360 * std::pow(0.25f, 3), 0.5f, 0.5f, 1},
        {16, 8, 2, 2, 360 * std::pow(0.5f, 3), 0, 1, 1},
        {24, 8 - 4 * s.Evaluate(0.5f), 2, 2.5f, 360 * std::pow(0.75f, 3), 0, 1, 1 - OutQuad(0.5f)},
        {32, 4, 2, 3, 360, 0, 1, 0},
        {40, 4, 2, 3, 360, 0, 1, 0},  // past the end: the last keys hold
    };
    int done = 0;
    for (const auto& row : rows) {
        // Rows give frames from the start, so only the difference to the last row is stepped.
        Frames(row.frame - done);
        done = row.frame;
        SCOPED_TRACE("frame " + std::to_string(row.frame));
        const Vec3 p = body->transform().localPosition();
        EXPECT_NEAR(p.x, row.x, 1e-5f);
        EXPECT_NEAR(p.y, row.y, 1e-5f);
        EXPECT_NEAR(visuals->transform().localScale().x, row.scaleX, 1e-5f);
        // The angle is read back as 360 at the end, not wrapped to 0. Its tolerance is wider
        // because its values are far larger than the others.
        EXPECT_NEAR(body->transform().localEulerAngles().z, row.angle, 1e-3f);
        EXPECT_NEAR(look->tint.r, row.red, 1e-5f);
        EXPECT_NEAR(look->tint.b, row.blue, 1e-5f);
        EXPECT_NEAR(look->tint.a, row.alpha, 1e-5f);
    }
}

TEST_F(ClipPlayerTest, ObjectKeysSwitchAtTheirTimesAndRenderersAndUiTakeKeys) {
    // Both registrations come before Play, so the names of the sprite and UI properties can be
    // resolved when the tracks are.
    RegisterAnimatedSpriteProperties();
    RegisterAnimatedUiProperties();
    auto* sprite = body->AddComponent<SpriteRenderer>();
    auto* group = visuals->AddComponent<CanvasGroup>();
    GameObject* label = GameObject::Create("label", &visuals->transform());
    auto* image = label->AddComponent<Image>();
    auto open = std::make_shared<Sprite>();
    auto shut = std::make_shared<Sprite>();

    auto clip = std::make_shared<AnimationClip>();
    clip->AddTrack("visuals/body", "TestLook.picture").keys = {Key(0, AnimatedValue::Named("pic:open")),
                                                               Key(0.5f, AnimatedValue::Named("pic:shut"))};
    // These keys carry the sprites themselves, while the picture keys above carry names that the
    // property's resolver turns into objects. Both forms have to switch at the same time.
    clip->AddTrack("visuals/body", "SpriteRenderer.sprite").keys = {Key(0, AnimatedValue::Of(open)),
                                                                    Key(0.5f, AnimatedValue::Of(shut))};
    clip->AddTrack("visuals/body", "SpriteRenderer.color").keys = {Key(0, AnimatedValue::FromColor({1, 1, 1, 1})),
                                                                   Key(1, AnimatedValue::FromColor({1, 0, 0, 1}))};
    // The colour keys have an alpha of 1, so the 0.75 expected at half time shows that the alpha
    // track has the last word. The two Graphic tracks below work the same way.
    clip->AddTrack("visuals/body", "SpriteRenderer.alpha").keys = {Key(0, F(1)), Key(1, F(0.5f))};
    clip->AddTrack("visuals", "CanvasGroup.alpha").keys = {Key(0, F(0)), Key(1, F(1))};
    clip->AddTrack("visuals/label", "Graphic.color").keys = {Key(0, AnimatedValue::FromColor({0, 0, 0, 1})),
                                                             Key(1, AnimatedValue::FromColor({0, 1, 0, 1}))};
    clip->AddTrack("visuals/label", "Graphic.alpha").keys = {Key(0, F(1)), Key(1, F(0.25f))};
    auto* player = root->AddComponent<ClipPlayer>();
    // Opened before Play, so a track that fails to resolve shows up in the error count at the end.
    LogCapture log;
    player->Play(clip);

    Frames(7);  // 0.4375 s
    ASSERT_TRUE(look->picture);
    EXPECT_EQ(*look->picture, "open");
    EXPECT_EQ(sprite->sprite(), open);
    // The eighth frame lands exactly on 0.5 s, and a key already counts at its own time. Object
    // values do not blend, so up to then the first one stays.
    Frames(1);  // 0.5 s
    EXPECT_EQ(*look->picture, "shut");
    EXPECT_EQ(sprite->sprite(), shut);
    EXPECT_NEAR(sprite->color().g, 0.5f, 1e-6f);
    EXPECT_NEAR(sprite->color().a, 0.75f, 1e-6f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-6f);
    EXPECT_NEAR(image->color().g, 0.5f, 1e-6f);
    // Half way from 1 to 0.25 is 0.625.
    EXPECT_NEAR(image->color().a, 0.625f, 1e-6f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- the end of a clip ----

TEST_F(ClipPlayerTest, TheEndIsReportedOnceAfterTheLastPose) {
    const struct {
        const char* name;
        // The start is given in seconds, unlike the fraction that the animator's Play takes: 0.125
        // s into a 0.25 s clip leaves 2 frames.
        float length, from;
        int endFrame;
    } cases[] = {{"from the start", 0.25f, 0, 4}, {"from half way", 0.25f, 0.125f, 2}, {"a clip of one key", 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = Slide(c.length);
        // A length of 0 puts both keys of Slide at time 0. Dropping the second leaves a clip of
        // one pose, x = 0, which ends in its first frame.
        if (c.length == 0) clip->tracks[0].keys.resize(1);
        auto* player = root->AddComponent<ClipPlayer>();
        std::vector<std::int64_t> ends;
        float xAtEnd = -1;
        player->onClipEnded.Add([&] {
            ends.push_back(world.clock().frameCount);
            // Read inside the notice, so it shows that the last pose is already set when listeners
            // are called.
            xAtEnd = BodyX();
        });
        // The world's clock runs on from case to case, so ends are measured from here.
        const std::int64_t start = world.clock().frameCount;
        player->Play(clip, c.from);
        // Far more frames than the clips need, so that a second notice would be caught.
        Frames(20);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0] - start, c.endFrame);
        EXPECT_EQ(xAtEnd, c.length == 0 ? 0.0f : 1.0f);
        EXPECT_FALSE(player->IsPlaying());
        // The listener refers to locals of this pass, so the player is destroyed and a frame
        // stepped while they still exist.
        Destroy(player);
        Frames(1);
    }
}

TEST_F(ClipPlayerTest, PlayingAgainFromTheEndNoticeStartsAfresh) {
    auto clip = Slide(0.25f);
    auto* player = root->AddComponent<ClipPlayer>();
    std::vector<std::int64_t> ends;
    player->onClipEnded.Add([&] {
        ends.push_back(world.clock().frameCount);
        // Only the first end starts the clip again; without this test each end would lead to
        // another. The player must not clear its playing state after the notice, or this Play
        // would be lost.
        if (ends.size() == 1) player->Play(clip);
    });
    player->Play(clip);
    Frames(1);
    EXPECT_EQ(BodyX(), 0.25f);
    Frames(3);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(player->IsPlaying());
    Frames(1);
    // The fifth frame is the first of the replay, 1/16 s of 0.25 s. The end frame itself gives no
    // time to the new run, so the second end comes at frame 8 and not at 7.
    EXPECT_EQ(BodyX(), 0.25f) << "the replay started from its first key";
    Frames(20);
    EXPECT_EQ(ends, (std::vector<std::int64_t>{4, 8}));
}

TEST_F(ClipPlayerTest, ALoopingClipNeverEnds) {
    auto clip = Slide(0.25f, true);
    auto* player = root->AddComponent<ClipPlayer>();
    int ends = 0;
    player->onClipEnded.Add([&] { ++ends; });
    player->Play(clip);
    Frames(18);  // 1.125 s: four loops and a half
    EXPECT_EQ(BodyX(), 0.5f);
    // The time wraps at the clip's length: 1.125 s less four loops of 0.25 s is 0.125 s, half way
    // through the fifth.
    EXPECT_EQ(player->time(), 0.125f);
    Frames(200);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, GameTimeStopsWithTheGameAndRealTimeDoesNot) {
    GameObject* other = GameObject::Create("other");
    // The second character has the same child names, so the same kind of clip drives its body
    // separately.
    GameObject* otherBody = GameObject::Create("body", &GameObject::Create("visuals", &other->transform())->transform());
    root->AddComponent<ClipPlayer>()->Play(Slide(1));
    auto* unscaled = other->AddComponent<ClipPlayer>();
    unscaled->timeMode = AnimationTime::Unscaled;
    unscaled->Play(Slide(1));
    // The clips last 1 s, so x equals the seconds played. Four frames are 0.25 s of real time, but
    // only 0.125 s of game time at half speed.
    world.clock().timeScale = 0.5f;
    Frames(4);
    EXPECT_EQ(BodyX(), 0.125f);
    EXPECT_EQ(otherBody->transform().localPosition().x, 0.25f);
    world.clock().timeScale = 0;
    Frames(4);
    EXPECT_EQ(BodyX(), 0.125f);
    // Another 0.25 s of real time passes while the scale is 0, so only the unscaled player moves
    // on.
    EXPECT_EQ(otherBody->transform().localPosition().x, 0.5f);
}

// ---- disabled players and animators hold the pose ----

TEST_F(ClipPlayerTest, DisabledPlayersAndAnimatorsHoldThePoseAndCarryOn) {
    enum class Who { ClipPlayer, Animator };
    enum class How { DisableComponent, DeactivateObject };
    const struct {
        Who who;
        How how;
    } cases[] = {{Who::ClipPlayer, How::DisableComponent}, {Who::ClipPlayer, How::DeactivateObject},
                 {Who::Animator, How::DisableComponent}, {Who::Animator, How::DeactivateObject}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.who == Who::Animator ? "animator" : "clip player") +
                     (c.how == How::DisableComponent ? ", disabled" : ", object inactive"));
        // The driver lives on its own object so that deactivating it leaves the body alone.
        GameObject* driverObject = GameObject::Create("driver");
        // A common base pointer lets the steps below switch either driver off and on in the same
        // way.
        Component* driver = nullptr;
        auto clip = std::make_shared<AnimationClip>();
        // The track moves the driver's own object, one unit in 1 s, so x shows the clip's time
        // directly.
        clip->AddTrack("", "Transform.localPosition").keys = {Key(0, V(0, 0)), Key(1, V(1, 0))};
        if (c.who == Who::ClipPlayer) {
            auto* player = driverObject->AddComponent<ClipPlayer>();
            player->Play(clip);
            driver = player;
        } else {
            auto controller = std::make_shared<AnimatorController>();
            controller->AddState("Move", clip);
            auto* animator = driverObject->AddComponent<Animator>();
            animator->SetController(controller);
            driver = animator;
        }
        // Reads the position through the object at each call, so the one lambda serves before,
        // during and after the pause.
        const auto x = [&] { return driverObject->transform().localPosition().x; };
        Frames(4);
        ASSERT_EQ(x(), 0.25f);
        if (c.how == How::DisableComponent) {
            driver->SetEnabled(false);
        } else {
            driverObject->SetActive(false);
        }
        Frames(10);
        EXPECT_EQ(x(), 0.25f);
        if (c.how == How::DisableComponent) {
            driver->SetEnabled(true);
        } else {
            driverObject->SetActive(true);
        }
        Frames(1);
        // Five frames played make 5/16. Had the time run on during the ten frames off, x would be
        // 0.9375; a restart would give 0.0625.
        EXPECT_EQ(x(), 0.3125f) << "carries on from where it stopped";
        Destroy(driverObject);
        Frames(1);
    }
}

// ---- tracks that lead nowhere ----

TEST_F(ClipPlayerTest, ATrackThatLeadsNowhereIsLoggedOnceAndTouchesNothing) {
    // The faults are, in order: two missing objects, an unknown property, an object without the
    // component, a value of the wrong kind, and a picture name without the "pic:" that the
    // resolver asks for.
    const struct {
        const char* path;
        const char* property;
        AnimatedValue value;
        const char* complaint;
    } cases[] = {
        {"visuals/wings", "Transform.localPosition", V(5, 5), "no object at path 'visuals/wings'"},
        {"visuals/body/wings", "Transform.localScale", V(5, 5), "no object at path 'visuals/body/wings'"},
        {"visuals/body", "Wings.flap", F(5), "no animated property is named 'Wings.flap'"},
        {"visuals", "TestLook.tint", AnimatedValue::FromColor({0, 0, 0, 0}), "nothing to take"},
        {"visuals/body", "Transform.localScale", F(5), "are not all a vector"},
        {"visuals/body", "TestLook.picture", AnimatedValue::Named("wings.png"), "'wings.png' cannot be found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        auto clip = Slide(0.25f);
        // The bad track joins a good one in the same clip, so the case also shows that one failure
        // does not stop the others.
        clip->AddTrack(c.path, c.property).keys = {Key(0, c.value), Key(0.25f, c.value)};
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("again", AnimatorParameterType::Trigger);
        controller->AddState("Slide", clip);
        // Allowed to lead back into its own state, this transition restarts Slide in each round,
        // which gives the animator repeated chances to log the fault again.
        controller->AddAnyStateTransition("Slide").When("again").canTransitionToSelf = true;

        // The case before left the body at x = 1; without this reset the check that the good track
        // plays would pass by itself.
        body->transform().SetLocalPosition({});
        const Color tintBefore = look->tint;
        LogCapture log;
        auto* player = root->AddComponent<ClipPlayer>();
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        for (int round = 0; round < 3; ++round) {
            player->Play(clip);
            animator->SetTrigger("again");
            // Six frames are two more than the clip needs, so each round runs past the end.
            Frames(6);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 2) << "once for the player, once for the animator";
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        for (const auto& m : log.Messages()) {
            EXPECT_NE(m.text.find(c.complaint), std::string::npos) << m.text;
            // The message carries the name of the object that holds the player or animator, not
            // that of the missing target.
            EXPECT_EQ(m.context, "Fairy");
        }
        EXPECT_EQ(BodyX(), 1.0f) << "the good track still plays";
        // Neither parent may move: a path that breaks off must not fall back to the last object
        // that was found.
        EXPECT_EQ(root->transform().localPosition(), Vec3{});
        EXPECT_EQ(visuals->transform().localPosition(), Vec3{});
        EXPECT_EQ(visuals->transform().localScale(), Vec3::One());
        EXPECT_EQ(body->transform().localScale(), Vec3::One());
        EXPECT_EQ(look->tint, tintBefore);
        EXPECT_FALSE(look->picture);
        Destroy(player);
        Destroy(animator);
        Frames(1);
    }
}

// ---- destroyed while playing ----

// Destroys its target in its own Update, before the animation phase of the same frame.
struct Destroyer : Component {
    // A reference that can tell when its object is gone, so Update does not act on a dead one.
    Ref<GameObject> target;
    bool immediate = false;
    void Update() override {
        if (GameObject* t = target.Get()) {
            if (immediate) {
                // Destroyed at once, the object is already gone when this frame's animation step
                // comes. The other branch only marks it for later, so the two cases meet the
                // players in different conditions.
                DestroyImmediate(t);
            } else {
                Destroy(t);
            }
        }
        // Cleared after the first Update, so the destruction is asked for once.
        target.Reset();
    }
};

TEST_F(ClipPlayerTest, DestroyingObjectsWhilePlayingIsSafe) {
    enum class What { AnimatedChild, AnimatedChildAtOnce, PlayerObject, PlayerObjectInEndNotice };
    const struct {
        const char* name;
        What what;
    } cases[] = {{"the animated child", What::AnimatedChild},
                 {"the animated child, at once", What::AnimatedChildAtOnce},
                 {"the player's own object", What::PlayerObject},
                 {"the player's object from its end notice", What::PlayerObjectInEndNotice}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* fairy = GameObject::Create("Fairy2");
        GameObject* wing = GameObject::Create("wing", &fairy->transform());
        auto clip = std::make_shared<AnimationClip>();
        // Both tracks last 0.5 s, or 8 frames. One leads to the child and the other to the
        // player's own object, so losing the child leaves work to do.
        clip->AddTrack("wing", "Transform.localPosition").keys = {Key(0, V(0, 0)), Key(0.5f, V(1, 0))};
        clip->AddTrack("", "Transform.localScale").keys = {Key(0, V(1, 1, 1)), Key(0.5f, V(2, 2, 2))};
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Flap", clip);
        auto* player = fairy->AddComponent<ClipPlayer>();
        // Player and animator run the same clip on the same object, so both have to cope with
        // targets that vanish.
        fairy->AddComponent<Animator>()->SetController(controller);
        int ends = 0;
        // The object pointer is captured by value, while the counter and the case are captured by
        // reference and outlive the player.
        player->onClipEnded.Add([&, fairy] {
            ++ends;
            if (c.what == What::PlayerObjectInEndNotice) Destroy(fairy);
        });
        player->Play(clip);
        // Three of the eight frames have played, so the destroyer strikes in the middle of the
        // clip.
        Frames(3);
        auto* destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>();
        // In the end notice case there is nothing to target: the destroyer stays idle and the
        // listener does the work at frame 8.
        destroyer->target = c.what == What::PlayerObject ? fairy : c.what == What::PlayerObjectInEndNotice ? nullptr : wing;
        destroyer->immediate = c.what == What::AnimatedChildAtOnce;
        // After the frames below the plain pointer may no longer be valid. This reference is what
        // tells whether the object is still there.
        const Ref<GameObject> fairyRef(fairy);
        Frames(20);
        const bool fairyStays = c.what == What::AnimatedChild || c.what == What::AnimatedChildAtOnce;
        EXPECT_EQ(fairyRef.IsAlive(), fairyStays);
        // Losing the child does not stop the clip, so the end is still reported. Only when the
        // player's own object goes in mid clip is there no notice.
        EXPECT_EQ(ends, c.what == What::PlayerObject ? 0 : 1);
        if (fairyStays) {
            EXPECT_EQ(fairy->transform().localScale(), (Vec3{2, 2, 2})) << "the other track played on";
            Destroy(fairy);
        }
        Destroy(&destroyer->gameObject());
        Frames(1);
        // The fixture adds no players of its own, so anything still counted here would be left
        // over from the destroyed object.
        EXPECT_EQ(AnimationSystem::Current().Count(), 0u);
    }
}

}  // namespace
