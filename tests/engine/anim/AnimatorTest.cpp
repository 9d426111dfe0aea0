// The animator: parameters and triggers, transitions on parameters and on a clip's end,
// controllers that name what does not exist, controllers and clips from data files, and
// copies made with a template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationAssetKinds.h"
#include "engine/anim/Animator.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/object/Resources.h"
#include "engine/time/Easing.h"
#include "tests/engine/anim/AnimationFixture.h"

namespace {

using namespace AnimTest;
namespace fs = std::filesystem;

// A jumper: Idle (looping sway, the default) jumps on the trigger "jump" into Jump (0.25 s);
// another "jump" while in the air flips into Flip; Jump and Flip land back in Idle at their
// end. The bool "waving" leads from any state to Wave and, once false, back to Idle.
std::shared_ptr<AnimatorController> Jumper() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("jump", AnimatorParameterType::Trigger);
    c->AddParameter("waving", AnimatorParameterType::Bool);
    // Idle is added first and no default state is named, so it is the one entered on start. At
    // 1/16 s a frame the four clips last 8, 4, 2 and 8 frames, which is where the state lists in
    // the tests come from.
    c->AddState("Idle", Slide(0.5f, true));
    c->AddState("Jump", Slide(0.25f));
    c->AddState("Flip", Slide(0.125f));
    c->AddState("Wave", Slide(0.5f, true));
    c->AddTransition("Idle", "Jump").When("jump");
    // Jump has two ways out: a second "jump" can cut it short, otherwise the exit time of 1, one
    // full clip length or 4 frames, takes it back to Idle.
    c->AddTransition("Jump", "Flip").When("jump");
    c->AddTransition("Jump", "Idle").AtExitTime(1);
    c->AddTransition("Flip", "Idle").AtExitTime(1);
    // This holds in Wave as well, so while "waving" stays true it must not keep re-entering Wave.
    // Once the bool is false this condition fails, and the way back to Idle below has no rival.
    c->AddAnyStateTransition("Wave").When("waving", true);
    c->AddTransition("Wave", "Idle").When("waving", false);
    return c;
}

class AnimatorTest : public AnimationFixture {
protected:
    // The animator sits on root because the clip paths start at its child visuals. No frame is
    // stepped here, so a test can set parameters that the very first frame already sees.
    void SetUp() override {
        AnimationFixture::SetUp();
        animator = root->AddComponent<Animator>();
        animator->SetController(Jumper());
    }
    // The state after each of n frames.
    std::vector<std::string> States(int n) {
        // Steps frame by frame, since one Frames(n) would hide the states passed on the way. A
        // parameter set just before the call already counts for the first entry.
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            out.push_back(animator->CurrentStateName());
        }
        return out;
    }
    using Names = std::vector<std::string>;

    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TheDefaultStateIsEnteredOnStart) {
    EXPECT_EQ(animator->CurrentStateName(), "");
    // Setting the controller enters no state by itself. The first frame enters Idle and also
    // advances it: 1/16 s of a 0.5 s clip gives x = 0.125.
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(BodyX(), 0.125f);
}

// Makes a jumper in its Update, after this frame's start steps have run.
struct Spawner : Component {
    Animator* made = nullptr;
    GameObject* body = nullptr;
    void Update() override {
        // The pointer doubles as the guard: later frames find it set and build no second jumper.
        if (made) return;
        GameObject* late = GameObject::Create("late");
        // The inner Create makes visuals under late before body is parented to it, which gives the
        // path visuals/body that the clips look up.
        body = GameObject::Create("body", &GameObject::Create("visuals", &late->transform())->transform());
        made = late->AddComponent<Animator>();
        made->SetController(Jumper());
        made->SetTrigger("jump");
    }
};

TEST_F(AnimatorTest, AnAnimatorMadeDuringAFramePlaysFromThatFrame) {
    // With the fixture's own animator off, movement of the first body could only come from the new
    // animator reaching the wrong object.
    animator->SetEnabled(false);
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(spawner->made, nullptr);
    // The new animator enters Idle, leaves it on the waiting trigger and advances, all in the
    // frame that made it: 1/16 s of the 0.25 s jump gives x = 0.25.
    EXPECT_EQ(spawner->made->CurrentStateName(), "Jump");
    EXPECT_EQ(spawner->body->transform().localPosition().x, 0.25f) << "one frame into the jump";
    EXPECT_EQ(BodyX(), 0) << "the first jumper's own body stays where it is";
}

TEST_F(AnimatorTest, ATriggerIsTakenByTheOneTransitionItFires) {
    Frames(1);
    animator->SetTrigger("jump");
    EXPECT_TRUE(animator->IsTriggerSet("jump"));
    // Jump also leaves on "jump" (into Flip): the trigger that brought it there must not.
    EXPECT_EQ(States(3), (Names{"Jump", "Jump", "Jump"}));
    EXPECT_FALSE(animator->IsTriggerSet("jump"));
    animator->SetTrigger(Animator::StringToHash("jump"));  // by id, as by name
    // Only three of Jump's four frames have played, so the move to Flip comes from the trigger and
    // not from the clip's end. Flip fills 2 frames, and the third finds it over.
    EXPECT_EQ(States(3), (Names{"Flip", "Flip", "Idle"}));
    EXPECT_FALSE(animator->IsTriggerSet("jump"));
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesIt) {
    animator->SetBool("waving", true);
    EXPECT_EQ(States(1), (Names{"Wave"}));
    animator->SetTrigger("jump");  // Wave does not jump
    EXPECT_EQ(States(4), (Names{"Wave", "Wave", "Wave", "Wave"}));
    EXPECT_TRUE(animator->IsTriggerSet("jump"));
    animator->SetBool("waving", false);
    // Each frame takes one transition here: Wave goes back to Idle first, and the trigger that has
    // been waiting is taken in the next frame.
    EXPECT_EQ(States(3), (Names{"Idle", "Jump", "Jump"}));
    EXPECT_FALSE(animator->IsTriggerSet("jump"));
    animator->SetTrigger("jump");
    animator->ResetTrigger("jump");
    // Two of Jump's four frames were played above, so two more follow before its end leads to
    // Idle. A trigger still set would have shown Flip in the first entry.
    EXPECT_EQ(States(3), (Names{"Jump", "Jump", "Idle"})) << "no flip";
}

TEST_F(AnimatorTest, ABoolHoldsAndKeepsItsStateGoing) {
    Frames(1);
    animator->SetBool("waving", true);
    // Twenty frames are 1.25 s, or two and a half loops of Wave. The normalized time below counts
    // whole loops and reaches 2.5; a restart in each frame would leave it at 0.125.
    EXPECT_EQ(States(20), Names(20, "Wave"));
    EXPECT_TRUE(animator->GetBool("waving")) << "a bool is not used up";
    // The transition from any state does not restart the state it leads to.
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 20 * kDt / 0.5f);
    animator->SetBool(Animator::StringToHash("waving"), false);
    EXPECT_FALSE(animator->GetBool("waving"));
    EXPECT_EQ(States(1), (Names{"Idle"}));
}

TEST_F(AnimatorTest, ExitTimesCountInClipLengths) {
    const struct {
        const char* name;
        bool loop;
        float exitTime;
        // The exit time times 0.25 s, divided by 1/16 s: 2 gives 8 frames. An exit time of 3 gives
        // 12 although the clip stops after 4, because the time spent in the state runs on past the
        // clip's end.
        int framesInState;  // 0.25 s clip = 4 frames
    } cases[] = {
        {"the end of a clip", false, 1, 4},
        {"half way", false, 0.5f, 2},
        {"the second loop's end", true, 2, 8},
        {"past the end of a clip that stops", false, 3, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_shared<AnimatorController>();
        // The hopper has no visuals/body child, so this track moves nothing. Only the time spent
        // in the state matters here, and Rest needs no clip.
        controller->AddState("Hop", Slide(0.25f, c.loop));
        controller->AddState("Rest");
        controller->AddTransition("Hop", "Rest").AtExitTime(c.exitTime);
        auto* a = GameObject::Create("hopper")->AddComponent<Animator>();
        a->SetController(controller);
        int frames = 0;
        // Counts the frames that end in Hop, as the frame that finds Rest breaks out before the
        // increment. The limit of 40 turns a transition that never fires into a failed expectation
        // instead of an endless loop.
        for (; frames < 40; ++frames) {
            Frames(1);
            if (a->CurrentStateName() != "Hop") break;
        }
        EXPECT_EQ(frames, c.framesInState);
        // Destroyed and stepped once, so the next case does not start beside the old hopper.
        Destroy(&a->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, TheLastPoseOfAClipIsSetBeforeItsExitTransition) {
    animator->SetTrigger("jump");
    // The trigger waits from before the first frame, so Jump plays in all four. After the fourth
    // its time is exactly 0.25 s and x is 1, with the state still Jump. The exit follows one frame
    // later; taken at once, it would hide the final pose.
    EXPECT_EQ(States(4), (Names{"Jump", "Jump", "Jump", "Jump"}));
    EXPECT_EQ(BodyX(), 1.0f);
    EXPECT_EQ(States(1), (Names{"Idle"}));
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
    LogCapture log;
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("jumping", true);
        animator->SetTrigger("waving");  // a bool, not a trigger
        EXPECT_FALSE(animator->GetBool("jumping"));
    }
    // Asking for "waving" as a trigger must not turn the bool on either, or the state would be
    // Wave.
    EXPECT_EQ(States(2), (Names{"Idle", "Idle"}));
    // Nine calls give two warnings: one for "jumping", shared by SetBool and GetBool, and one for
    // "waving" used as the wrong type.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("no parameter named 'jumping'"));
    EXPECT_TRUE(log.Contains("'waving' is a bool, not a trigger"));
    EXPECT_FALSE(animator->HasParameter("jumping"));
    EXPECT_TRUE(animator->HasParameter("waving"));
}

TEST_F(AnimatorTest, TransitionsThatNameWhatDoesNotExistAreLeftOut) {
    const struct {
        const char* complaint;
        // The lambdas capture nothing, so they convert to a plain function pointer.
        void (*add)(AnimatorController&);
    } cases[] = {
        {"names a state that does not exist",
         [](AnimatorController& c) { c.AddTransition("Idle", "Fly").When("jump"); }},
        {"names a state that does not exist",
         [](AnimatorController& c) { c.AddTransition("Fly", "Jump").When("jump"); }},
        {"waits for 'hop', which is not a parameter",
         [](AnimatorController& c) { c.AddTransition("Idle", "Flip").When("hop"); }},
        {"has neither a condition nor an exit time", [](AnimatorController& c) { c.AddTransition("Idle", "Flip"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        auto controller = Jumper();
        // Tried before the good ones: left out, it must not stand in their way.
        AnimatorController bad;
        // Built in an empty controller, the transition is sure to be the front one of its list,
        // from where it is copied ahead of the jumper's own.
        c.add(bad);
        controller->transitions.insert(controller->transitions.begin(), bad.transitions.front());
        LogCapture log;
        auto* a = GameObject::Create("jumper")->AddComponent<Animator>();
        a->SetController(controller);
        // The capture opens just before SetController and is read before a frame runs, so this one
        // error belongs to the check of the controller.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.complaint));
        Frames(1);
        a->SetTrigger("jump");
        Frames(1);
        // Had the Idle to Flip transition without a condition been kept, it would have fired first
        // and the state here would not be Jump.
        EXPECT_EQ(a->CurrentStateName(), "Jump");
        Destroy(&a->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, PlayJumpsIntoAStateAndAnUnknownOneIsRefused) {
    Frames(1);
    // The second argument is a fraction of the clip, not seconds: half of 0.25 s is 0.125 s, the
    // next frame adds 0.0625 s, and 0.1875 / 0.25 gives x = 0.75.
    ASSERT_TRUE(animator->Play("Jump", 0.5f));
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
    EXPECT_EQ(BodyX(), 0.75f);
    LogCapture log;
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state named 'Fly'"));
    EXPECT_EQ(animator->CurrentStateName(), "Jump");
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnChildrenWithTheSameParameters) {
    animator->SetBool("waving", true);
    // The bool is set on the original only, and before the copy is made. The copy reaching Wave
    // therefore shows that parameter values are carried over.
    GameObject* copy = Instantiate(*root);
    Frames(4);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->CurrentStateName(), "Wave");
    GameObject* copiedBody = FindByPath(*copy, "visuals/body");
    ASSERT_NE(copiedBody, nullptr);
    // Four frames are 0.25 s of the 0.5 s Wave, so x is 0.5. The body is looked up from the copy,
    // which shows that its animator drives its own child.
    EXPECT_EQ(copiedBody->transform().localPosition().x, 0.5f);
    copied->SetBool("waving", false);
    Frames(2);
    EXPECT_EQ(copied->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->CurrentStateName(), "Wave") << "the original keeps its own parameters";
    // The original has had six frames of Wave without a break: 0.375 / 0.5 is 0.75.
    EXPECT_EQ(BodyX(), 0.75f);
}

// ---- from data files ----

class AnimatorDataTest : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // A folder named after the running test keeps the files of the tests in this fixture
        // apart.
        root_ = fs::path(FF_TEST_OUTPUT_DIR) / "assets" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ec;
        // Clears what an interrupted run may have left. The overload with an error code does not
        // throw.
        fs::remove_all(root_, ec);
        Assets::SetRoot(root_.string());
    }
    void TearDown() override {
        // The root is set through a static call and would outlast this test, so it is changed
        // before the folder is removed.
        Assets::SetRoot("");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Put(const std::string& relative, const std::string& text) {
        const fs::path path = root_ / relative;
        // A file stream creates no folders, so the parents come first. The unnamed stream closes
        // at the end of its statement, which leaves the file complete before it is read.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(AnimatorDataTest, ControllersAndClipsComeFromDataFiles) {
    // The tint setter writes the whole colour, alpha included, so the alpha track has to take
    // effect after the tint track for the fade to show. The file's path below AnimationClip,
    // without its ending, is the name the controller uses for it.
    Put("data/AnimationClip/fairy/snap.json", R"({
        "length": 0.5,
        "tracks": [
            {"path": "visuals/body", "property": "Transform.localPosition", "keys": [
                {"time": 0, "value": {"x": 0, "y": 0, "z": 0}},
                {"time": 0.5, "value": {"x": 4, "y": 2, "z": 0}, "ease": "outquad"}]},
            {"path": "visuals/body", "property": "TestLook.tint", "keys": [
                {"time": 0, "value": {"r": 1, "g": 0, "b": 0}}]},
            {"path": "visuals/body", "property": "TestLook.alpha", "keys": [
                {"time": 0, "value": 1},
                {"time": 0.5, "value": 0, "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}]},
            {"path": "visuals/body", "property": "TestLook.picture", "keys": [
                {"time": 0, "value": "pic:snap"}]}]})");
    // "Snap" names both a parameter and a state, and the two do not clash. Stand has no clip, so
    // being in it leaves the last pose alone.
    Put("data/AnimatorController/fairy.json", R"({
        "parameters": [{"name": "Snap", "type": "Trigger"}, {"name": "Dragging", "type": "Bool"}],
        "states": [{"name": "Stand"}, {"name": "Snap", "clip": "fairy/snap", "speed": 2}],
        "transitions": [
            {"from": "Stand", "to": "Snap", "conditions": [{"parameter": "Snap"}]},
            {"from": "Snap", "to": "Stand", "hasExitTime": true, "exitTime": 1}],
        "defaultState": "Stand"})");
    LogCapture log;
    auto* a = root->AddComponent<Animator>();
    ASSERT_TRUE(a->SetController("fairy"));
    Frames(1);
    EXPECT_EQ(a->CurrentStateName(), "Stand");
    a->SetTrigger("Snap");
    Frames(2);  // twice the speed: 0.25 s into the clip
    EXPECT_EQ(a->CurrentStateName(), "Snap");
    // Half way through the clip the quadratic ease gives 1 - 0.5 * 0.5 = 0.75, so x is 3 and y is
    // 1.5. The alpha curve is a straight line, hence 0.5 below.
    EXPECT_NEAR(BodyX(), 4 * (1 - 0.25f), 1e-6f);
    EXPECT_NEAR(body->transform().localPosition().y, 2 * (1 - 0.25f), 1e-6f);
    EXPECT_NEAR(look->tint.a, 0.5f, 1e-6f);
    EXPECT_EQ(look->tint.r, 1);
    ASSERT_TRUE(look->picture);
    EXPECT_EQ(*look->picture, "snap");
    // Two more frames reach the clip's end at 0.5 s, and the third takes the exit to Stand.
    Frames(3);
    EXPECT_EQ(a->CurrentStateName(), "Stand");
    EXPECT_EQ(BodyX(), 4);
    // A log without complaints also shows that "outquad" in lower case is accepted as an ease.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorDataTest, BadDataIsLoggedAndPlaysWhatItCan) {
    Put("data/AnimationClip/odd.json", R"({"tracks": [
        {"path": "visuals/body", "property": "Transform.localPosition", "keys": [
            {"time": 0, "value": {"x": 0}},
            {"time": 1, "value": {"x": 2}, "ease": "Wobbly"}]}]})");
    // No default state is given, so Move, the first one, plays. Lost is there only to refer to a
    // clip that has no file.
    Put("data/AnimatorController/odd.json", R"({
        "parameters": [{"name": "go", "type": "Sometimes"}],
        "states": [{"name": "Move", "clip": "odd"}, {"name": "Lost", "clip": "missing"}]})");
    LogCapture log;
    auto* a = root->AddComponent<Animator>();
    // Loading succeeds in spite of the faults in the data: they are logged, and the states that
    // can play still do.
    ASSERT_TRUE(a->SetController("odd"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Wobbly"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing"));
    Frames(8);
    EXPECT_EQ(BodyX(), 1) << "an unknown ease reads as linear";
    // A controller that cannot be loaded leaves the present one and its state in place.
    EXPECT_FALSE(a->SetController("absent"));
    EXPECT_EQ(a->CurrentStateName(), "Move");

    // The content check names the clip the controller misses.
    RegisterAnimationAssetKinds();
    // Only the broken reference counts as a problem; the unknown ease and parameter type in the
    // same files add none. The index starts at 0, so states[1] is Lost.
    const auto problems = Assets::Validate();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("AnimatorController/odd: field 'states[1].clip' refers to missing AnimationClip 'missing'"),
              std::string::npos)
        << problems[0];
}

TEST(AnimationClipJson, AClipReadsBackAsItWasWritten) {
    AnimationClip clip;
    clip.length = 1.5f;
    clip.loop = true;
    auto& track = clip.AddTrack("a/b", "TestLook.tint", true);
    // The four keys hold a colour, a vector, a float and a name, so one track covers four forms of
    // value. It is only written and read, as a track to be played needs values of one kind.
    track.keys = {Key(0, AnimatedValue::FromColor({1, 0.5f, 0, 1})), Key(0.25f, AnimatedValue::Vector({1, 2, 3}), Ease::OutBack),
                  Key(1, AnimatedValue::Float(-0.5f), Ease::InOutSine), Key(1.5f, AnimatedValue::Named("art/x.png"))};
    track.keys[2].curve = AnimationCurve::Linear(0, 0, 1, 1);
    const std::string text = Json::Write(clip, true);
    AnimationClip back;
    ASSERT_TRUE(Json::Read(text, back));
    // Comparing texts covers the whole clip at once. The checks below are still needed, because a
    // field missing from both texts would go unnoticed here.
    EXPECT_EQ(Json::Write(back, true), text);
    ASSERT_EQ(back.tracks.size(), 1u);
    const auto& keys = back.tracks[0].keys;
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].value.kind, AnimatedValueKind::Color);
    EXPECT_EQ(keys[1].value.kind, AnimatedValueKind::Vector);
    EXPECT_EQ(keys[1].ease, Ease::OutBack);
    EXPECT_EQ(keys[2].value.kind, AnimatedValueKind::Float);
    EXPECT_EQ(keys[2].curve.keys.size(), 2u);
    EXPECT_EQ(keys[3].value.name, "art/x.png");
    EXPECT_TRUE(back.tracks[0].fromCurrent);
}

}  // namespace
