// The day clock, the naming of the time of day and everything that follows it: objects and
// sprites shown only at some times, lamps, the scene's light and the editor's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/utils/ServiceLocator.h"
#include "world/content/EntityTemplates.h"
#include "world/daycycle/CurrentDayTime.h"
#include "world/daycycle/DayCycleAmbientLight.h"
#include "world/daycycle/DayCycleLightGradient.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/daycycle/DayCycleTimeSettings.h"
#include "world/daycycle/DayCycleTime.h"
#include "world/daycycle/DayTimeButton.h"
#include "world/daycycle/DayTimeButtonsController.h"
#include "world/daycycle/DayTimeController.h"
#include "world/daycycle/DayTimeOnlyObject.h"
#include "world/daycycle/DayTimeOnlySpriteRenderer.h"
#include "world/daycycle/IDayCycleTimeUpdatable.h"
#include "world/entities/LevelReadySignal.h"
#include "world/daycycle/LightObject.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/InstancedEntities.h"

namespace {

using Game::DayCycleTime;
using Game::DayTimeController;
using Game::DayTimeType;

// Test speeds are chosen against this step: a speed of 60 moves the clock 60 / 60 = 1 second per
// frame.
constexpr float kDt = 1.0f / 60.0f;

const char* Name(DayTimeType t) { return Game::DayTimeTypeName(t); }

// A day clock (600 s days, standing still unless a test sets a speed) and its controller.
DayTimeController* MakeDayCycle() {
    Engine::GameObject* root = Engine::GameObject::Create("DayCycle");
    // The object is built switched off, so the speed is already 0 when the components wake, and
    // clock and controller come up together. Switched on earlier, the clock could run at its
    // default speed before a test takes hold of it.
    root->SetActive(false);
    root->AddComponent<DayCycleTime>()->speed = 0;
    root->AddComponent<DayTimeController>();
    root->SetActive(true);
    return root->GetComponent<DayTimeController>();
}

// Alpha is not compared. The tolerance only absorbs float rounding from blending gradient keys, so
// a colour taken at a wrong time of day still fails.
void ExpectColor(Engine::Color actual, Engine::Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
}

// A scene with a day cycle and a record of every time-of-day notice.
class DayCycleTest : public ::testing::Test {
protected:
    // The cycle is built in the world member, which exists before SetUp runs. The subscription
    // names the controller as its owner, and it counts as one entry when a test counts the
    // listeners of onDayTimeChanged.
    void SetUp() override {
        controller = MakeDayCycle();
        clock = controller->GetComponent<DayCycleTime>();
        controller->onDayTimeChanged.Subscribe(*controller, [this](DayTimeType t) { notices.push_back(t); });
    }
    // The source is set through a static function and so is not part of the world. It is cleared
    // while the world still exists, so that the next test does not read the time from this test's
    // controller.
    void TearDown() override { Game::CurrentDayTime::SetSource({}); }

    // Passing a dt makes one long frame, which lets a test land the clock on an exact second
    // instead of adding up many small steps.
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    // Objects are created without naming a world, so one has to exist first. It also owns the
    // objects behind the two raw pointers below, which are valid only until their object is
    // destroyed and a step has run.
    Engine::World world;
    DayCycleTime* clock = nullptr;
    DayTimeController* controller = nullptr;
    std::vector<DayTimeType> notices;
};

// The table shows bands 0.1 wide on both sides of 0.5 (day), 0.8 (evening) and 1.0 (night).
// Outside them the result depends on the previous name, so each case gives that name along with
// the ratio. The distance does not wrap round midnight: 1.0 is night, but 0.0 lies in no band and
// keeps evening.
TEST_F(DayCycleTest, NamesTheTimeNearDayEveningAndNightAndKeepsTheLastNameBetween) {
    struct Case {
        DayTimeType before;
        float ratio;
        DayTimeType expected;
    };
    const Case cases[] = {
        {DayTimeType::Night, 0.4f, DayTimeType::Day},        // both ends of a band are inside it
        {DayTimeType::Night, 0.6f, DayTimeType::Day},
        {DayTimeType::Day, 0.7f, DayTimeType::Evening},
        {DayTimeType::Day, 0.9f, DayTimeType::Evening},      // near evening and night: evening first
        {DayTimeType::Day, 1.0f, DayTimeType::Night},
        {DayTimeType::Evening, 0.91f, DayTimeType::Night},
        {DayTimeType::Day, 0.65f, DayTimeType::Day},         // between the bands: unchanged
        {DayTimeType::Evening, 0.65f, DayTimeType::Evening},
        {DayTimeType::Night, 0.39f, DayTimeType::Night},     // after midnight: still night
        {DayTimeType::Evening, 0.0f, DayTimeType::Evening},
    };
    // Setting the earlier name also sends a notice, so the list is cleared after it. The single
    // notice then counted comes from the ratio alone.
    for (const Case& c : cases) {
        controller->SetTime(c.before);
        ASSERT_EQ(controller->CurrentDayTime(), c.before);
        notices.clear();
        // Through the clock, as the game sets it...
        controller->SetTime(c.ratio);
        EXPECT_EQ(controller->CurrentDayTime(), c.expected) << "ratio " << c.ratio << " after " << Name(c.before);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], c.expected);
        // ...and told the ratio directly.
        controller->SetTime(c.before);
        // This call bypasses the clock, which still stands at the ratio of the earlier name. The
        // result must therefore come from the argument and the remembered name, not from reading
        // the clock.
        controller->UpdateTime(c.ratio);
        EXPECT_EQ(controller->CurrentDayTime(), c.expected) << "ratio " << c.ratio << " told directly";
    }
}

TEST_F(DayCycleTest, RunningClockTellsTheNameEveryFrameAndStopsOnlyWhenEveryKeyIsGone) {
    // Evening puts the clock at 0.8 * 600 = 480 s, and five frames of one second bring it to 485
    // s. That is a ratio of about 0.808, well inside the evening band, so the name stays the same
    // throughout.
    clock->speed = 60;  // a second of clock per frame
    controller->SetTime(DayTimeType::Evening);
    notices.clear();
    Frames(5);
    EXPECT_EQ(notices, std::vector<DayTimeType>(5, DayTimeType::Evening)) << "unchanged names are told too";
    EXPECT_NEAR(clock->CurrentTimeInSeconds(), 480 + 5, 1e-3);

    // Stops are held by name, so independent callers can pause the clock without releasing each
    // other's pause. One Resume frees a name however often it was stopped, and the clock runs
    // again once no name is left.
    clock->Stop("menu");
    clock->Stop("tutorial");
    clock->Stop("menu");  // a key held twice is one key
    notices.clear();
    // The later comparison is exact on purpose: a stopped clock must not move at all, not even by
    // rounding.
    const float stoppedAt = clock->CurrentTimeInSeconds();
    Frames(3);
    // This releases both stops made under the name, but "tutorial" still holds the clock, so the
    // next three frames must pass without a notice.
    clock->Resume("menu");
    Frames(3);
    EXPECT_TRUE(clock->isTimerStopped);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(clock->CurrentTimeInSeconds(), stoppedAt);
    clock->Resume("tutorial");
    Frames(2);
    EXPECT_FALSE(clock->isTimerStopped);
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_NEAR(clock->CurrentTimeInSeconds(), stoppedAt + 2, 1e-3);

    // The clock is named from where it has run to: 54 s a frame crosses into the night band.
    clock->speed = 54 * 60;
    // The clock stood at 485 s when stopped and ran 2 s after the last resume. One frame more
    // gives 487 + 54 = 541 s, a ratio of about 0.902, just past the 0.9 up to which evening wins.
    Frames(1);
    EXPECT_EQ(controller->CurrentDayTime(), DayTimeType::Night);
}

// With a speed of 1, the dt of a frame is the number of clock seconds it adds, and a 100 s day
// makes the ratios easy to follow.
TEST_F(DayCycleTest, NewDayStartsAtMidnightDroppingTheOvershoot) {
    clock->dayDurationInSeconds = 100;
    clock->speed = 1;
    clock->SetTime01(0.999f);  // 99.9 s
    Frames(1, 0.4f);           // to 100.3 s: over the end
    // The 0.3 s beyond the end is not carried over: the new day starts at exactly 0. Code that
    // adds up clock time over several days would therefore drift slightly.
    EXPECT_EQ(clock->CurrentTimeInSeconds(), 0.0f);
    EXPECT_EQ(clock->CurrentDayRatio(), 0.0f);

    clock->SetTime01(0.5f);  // 50 s
    // The test for the end of the day is strict: 50 + 50 = 100 is still the old day at ratio 1.0,
    // which is night. Only the next frame, at 100.25 s, starts the new one.
    Frames(1, 50.0f);        // exactly to the end: kept
    EXPECT_EQ(clock->CurrentTimeInSeconds(), 100.0f);
    EXPECT_EQ(controller->CurrentDayTime(), DayTimeType::Night);
    Frames(1, 0.25f);
    EXPECT_EQ(clock->CurrentTimeInSeconds(), 0.0f);
    // Ratio 0 lies outside the bands, so the name survives only because the controller remembers
    // it from the frame before.
    EXPECT_EQ(controller->CurrentDayTime(), DayTimeType::Night) << "midnight keeps the night's name";
}

TEST(DayClockText, ReadsHoursAndTwoDigitMinutes) {
    struct Case {
        float ratio;
        const char* text;
        int hour;
        int minute;
    };
    // The second ratio is 1/96 rounded slightly up. A value just below it would be cut to 14
    // minutes.
    const Case cases[] = {{0.0f, "0:00", 0, 0},      {0.0104167f, "0:15", 0, 15}, {0.25f, "6:00", 6, 0},
                          {0.5f, "12:00", 12, 0},    {0.75f, "18:00", 18, 0},     {0.999f, "23:58", 23, 58},
                          {1.0f, "24:00", 24, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(DayCycleTime::GetTimeAsString(c.ratio), c.text) << c.ratio;
        EXPECT_EQ(DayCycleTime::GetHourFromRatio(c.ratio), c.hour) << c.ratio;
        EXPECT_EQ(DayCycleTime::GetMinuteFromRatio(c.ratio), c.minute) << c.ratio;
    }
    // A broken ratio reads as midnight rather than as garbage.
    EXPECT_EQ(DayCycleTime::GetTimeAsString(std::numeric_limits<float>::quiet_NaN()), "0:00");
    EXPECT_EQ(DayCycleTime::GetTimeAsString(std::numeric_limits<float>::infinity()), "0:00");
}

TEST_F(DayCycleTest, ClockTextFollowsTheClock) {
    clock->SetTime01(0.25f);
    EXPECT_EQ(clock->GetCurrentTimeAsString(), "6:00");
    clock->speed = 25 * 60;  // an hour of a 600 s day per frame
    // Each frame adds 25 s, so the clock goes from 150 s to 225 s. 225 / 600 = 0.375, and 0.375 *
    // 24 gives 9 hours.
    Frames(3);
    EXPECT_EQ(clock->GetCurrentTimeAsString(), "9:00");
}

TEST_F(DayCycleTest, LevelTimeIsReadByNameIgnoringCaseAndAnUnknownNameIsDay) {
    struct Case {
        const char* text;
        DayTimeType expected;
        bool logged;
    };
    // Only letter case is forgiven. The last case shows that the text is not trimmed: a trailing
    // space makes the name unknown, which gives day and a warning.
    const Case cases[] = {{"Night", DayTimeType::Night, false},    {"night", DayTimeType::Night, false},
                          {"EVENING", DayTimeType::Evening, false}, {"Day", DayTimeType::Day, false},
                          {"Dusk", DayTimeType::Day, true},         {"", DayTimeType::Day, true},
                          {"Night ", DayTimeType::Day, true}};
    for (const Case& c : cases) {
        controller->SetTime(DayTimeType::Evening);
        // Each case starts from night, so a result of day is a real change and not a name left
        // over from the case before.
        controller->SetTime(DayTimeType::Night);
        // The capture lives for one pass of the loop, so a warning from one text is not counted
        // for the next.
        Engine::LogCapture log;
        controller->SetTime(std::string(c.text));
        EXPECT_EQ(controller->CurrentDayTime(), c.expected) << "'" << c.text << "'";
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning) > 0, c.logged) << "'" << c.text << "'";
    }
    // The stored name is one the reader above accepts, so a saved time can be read back. The last
    // case fell back to day, hence the expected text.
    EXPECT_STREQ(Game::DayTimeTypeName(controller->CurrentDayTime()), "Day");  // what a level saver stores
}

TEST_F(DayCycleTest, NamedTimesSetTheClockAtOnce) {
    struct Case {
        DayTimeType type;
        float ratio;
    };
    // Each name sets the clock to the centre of its band, and does so without a frame having to
    // pass. Day comes last because the check after the loop relies on the clock standing at 0.5.
    for (const Case& c : {Case{DayTimeType::Evening, 0.8f}, Case{DayTimeType::Night, 1.0f}, Case{DayTimeType::Day, 0.5f}}) {
        notices.clear();
        controller->SetTime(c.type);
        EXPECT_FLOAT_EQ(clock->CurrentDayRatio(), c.ratio);
        EXPECT_EQ(notices, std::vector<DayTimeType>{c.type}) << Name(c.type);
        EXPECT_EQ(Game::CurrentDayTime::Get(), c.type) << "the items read the controller";
    }
    notices.clear();
    // A value outside the enum is ignored completely: no notice is sent and the clock stays at
    // 0.5, where the last case left it.
    controller->SetTime(static_cast<DayTimeType>(7));
    EXPECT_TRUE(notices.empty());
    EXPECT_FLOAT_EQ(clock->CurrentDayRatio(), 0.5f);

    controller->SetEvening();
    EXPECT_EQ(controller->CurrentDayTime(), DayTimeType::Evening);
    Engine::Destroy(&controller->gameObject());
    // Destruction takes effect during a step, so the frame has to run before the source is read
    // again. The controller and clock pointers must not be used after it.
    Frames(1);
    EXPECT_EQ(Game::CurrentDayTime::Get(), DayTimeType::Day) << "without a controller it is day";
}

TEST_F(DayCycleTest, AnimatedChangeMovesTheClockStepByStepAndEndsOnTheNamedTime) {
    controller->SetTime(DayTimeType::Day);
    notices.clear();
    // 0.75 s is 45 frames, so the 50 frames below leave a few to spare. They also show that the
    // clock stays on its target once the change is over.
    controller->SetTimeAnimated(DayTimeType::Night, 0.75f);
    std::vector<float> ratios;
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        ratios.push_back(clock->CurrentDayRatio());
    }
    EXPECT_FLOAT_EQ(ratios.back(), 1.0f);
    EXPECT_EQ(controller->CurrentDayTime(), DayTimeType::Night);
    for (std::size_t i = 1; i < ratios.size(); ++i) EXPECT_GE(ratios[i], ratios[i - 1]);
    // The default ease slows towards the end: half-way in time is well past half-way.
    EXPECT_GT(ratios[21], 0.8f);
    EXPECT_LT(ratios[21], 0.95f);
    // Every step went through the clock's listeners: evening was named on the way.
    EXPECT_NE(std::find(notices.begin(), notices.end(), DayTimeType::Evening), notices.end());
    EXPECT_FALSE(controller->IsAnimating());

    // A new change replaces the running one.
    controller->SetTimeAnimated(DayTimeType::Evening, 1.0f);
    Frames(10);
    controller->SetTimeAnimated(DayTimeType::Day, 0.5f);
    // 60 frames outlast both the new half second and the 50 frames the first change had left. Had
    // the first one gone on running, it would have pulled the clock to 0.8.
    Frames(60);
    EXPECT_FLOAT_EQ(clock->CurrentDayRatio(), 0.5f);
    EXPECT_EQ(controller->CurrentDayTime(), DayTimeType::Day);

    // Any other value goes to the end of the day.
    controller->SetTimeAnimated(static_cast<DayTimeType>(9), 0.2f);
    // SetTime ignores an unknown value, but the animated call does not: it moves the clock to 1.0.
    // Callers cannot rely on both treating a bad value alike.
    Frames(30);
    EXPECT_FLOAT_EQ(clock->CurrentDayRatio(), 1.0f);

    // Switching the controller off stops the change where it is.
    controller->SetTimeAnimated(DayTimeType::Day, 1.0f);
    Frames(10);
    controller->SetEnabled(false);
    const float frozen = clock->CurrentDayRatio();
    // The change had 50 of its 60 frames left, so this is long enough for it to finish if it were
    // still running.
    Frames(60);
    EXPECT_EQ(clock->CurrentDayRatio(), frozen);
    // The change runs down from 1.0 to 0.5, so a value above 0.5 proves it was stopped on the way
    // and had not simply arrived.
    EXPECT_GT(frozen, 0.5f);
}

// A listener that records what it is told and can leave during a round.
struct Recorder : Engine::Component, Game::IDayCycleTimeUpdatable {
    std::vector<float>* told = nullptr;
    DayCycleTime* leaveFrom = nullptr;
    void UpdateTime(float ratio) override {
        told->push_back(ratio);
        if (leaveFrom) leaveFrom->UnregisterUpdate(this);
    }
};

TEST_F(DayCycleTest, ListenersAreToldInOrderAndMayLeaveOrDieWithoutHarm) {
    std::vector<float> a, b, c;
    auto make = [](std::vector<float>& into) {
        auto* r = Engine::GameObject::Create("listener")->AddComponent<Recorder>();
        r->told = &into;
        return r;
    };
    Recorder* ra = make(a);
    Recorder* rb = make(b);
    Recorder* rc = make(c);
    for (Recorder* r : {ra, rb, rc}) clock->RegisterUpdate(r);
    // Stopping holds back only the rounds sent by running frames: SetTime01 still tells the
    // listeners of a stopped clock. The frame needed below for the destruction therefore adds no
    // entries.
    clock->Stop("test");  // only the rounds this test asks for
    rb->leaveFrom = clock;  // leaves during its first round
    clock->SetTime01(0.25f);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    // Removing b in the middle of the round shifts what follows it in a plain list. The round has
    // to cope with that, or c would miss its turn.
    EXPECT_EQ(c.size(), 1u) << "a listener leaving does not make the round skip the next one";
    // The clock is not told that c is gone, so it has to notice a dead listener itself before
    // calling it.
    Engine::Destroy(&rc->gameObject());  // never unregistered
    Frames(1);
    clock->SetTime01(0.5f);
    EXPECT_EQ(a, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(c.size(), 1u);
    // Four were registered, counting the controller, and only b took itself out. The count
    // therefore covers entries, not living listeners.
    EXPECT_EQ(clock->ListenerCount(), 3u) << "the controller, a, and the dead c (skipped)";
}

// This test makes its own world instead of using the fixture, since it has to see the state before
// a clock exists.
TEST(DayCycleClock, InstanceIsTheSceneClockAndBadDayLengthsFallBack) {
    Engine::World world;
    EXPECT_EQ(DayCycleTime::Instance(), nullptr);
    auto* clock = Engine::GameObject::Create("clock")->AddComponent<DayCycleTime>();
    EXPECT_EQ(DayCycleTime::Instance(), clock);
    EXPECT_FLOAT_EQ(clock->CurrentDayRatio(), 0.35f) << "starts at its start time";
    Engine::Destroy(&clock->gameObject());
    // The instance is given up when the destruction is carried out in this step, not at the call
    // to Destroy.
    world.Step(kDt);
    EXPECT_EQ(DayCycleTime::Instance(), nullptr);

    Engine::LogCapture log;
    auto* broken = Engine::GameObject::Create("clock")->AddComponent<DayCycleTime>();
    Game::DayCycleTimeSettings settings;
    // A day of zero seconds would make the ratio a division by zero. Apply must report it and keep
    // a positive length, while still taking the valid start time from the same settings.
    settings.dayDurationInSeconds = 0;
    settings.startTime = 0.8f;
    broken->Apply(settings);
    EXPECT_GT(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_GT(broken->dayDurationInSeconds, 0.0f);
    EXPECT_FLOAT_EQ(broken->CurrentDayRatio(), 0.8f);
    world.Step(kDt);
    // The ratio is checked again after a frame, because running the clock uses the day length as
    // well.
    EXPECT_TRUE(std::isfinite(broken->CurrentDayRatio()));
}

TEST_F(DayCycleTest, DayTimeOnlyObjectsFollowTheirFlagsFromTheFirstNotice) {
    struct Case {
        bool day, evening, night;
    };
    const Case cases[] = {{false, true, true}, {true, false, false}, {false, false, true}, {true, true, false}};
    std::vector<Game::DayTimeOnlyObject*> objects;
    for (const Case& c : cases) {
        Engine::GameObject* holder = Engine::GameObject::Create("holder");
        // The target is a child and not the holder itself, so switching it off leaves the
        // component active and able to switch it on again.
        Engine::GameObject* target = Engine::GameObject::Create("target", &holder->transform());
        auto* only = holder->AddComponent<Game::DayTimeOnlyObject>();
        only->dayOnly = c.day;
        only->eveningOnly = c.evening;
        only->nightOnly = c.night;
        only->target = target;
        objects.push_back(only);
    }
    // A running clock sends a notice each frame even at speed 0, which would apply the flags at
    // once. Stopping it separates having started from having been told.
    clock->Stop("test");
    Frames(1);  // started, but the stopped clock has told nothing yet
    for (auto* only : objects) EXPECT_TRUE(only->target->activeSelf()) << "nothing applied before the first notice";
    clock->Resume("test");

    // Day comes twice, so targets that went off at a later time are also seen to come back.
    for (DayTimeType t : {DayTimeType::Day, DayTimeType::Evening, DayTimeType::Night, DayTimeType::Day}) {
        controller->SetTime(t);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Case& c = cases[i];
            const bool expected = t == DayTimeType::Day ? c.day : t == DayTimeType::Evening ? c.evening : c.night;
            EXPECT_EQ(objects[i]->target->activeSelf(), expected) << "case " << i << " at " << Name(t);
            EXPECT_EQ(objects[i]->IsValidDayTime(t), expected);
        }
    }
    Engine::Destroy(&objects[0]->gameObject());
    Frames(1);
    controller->SetTime(DayTimeType::Night);  // a destroyed one is no longer told
    // One entry is the fixture's own recorder and three belong to the objects left. The destroyed
    // object must have removed its subscription, not merely been skipped.
    EXPECT_EQ(controller->onDayTimeChanged.Count(), 1 + 3);
}

// A "Global" in a level scene: the game state that day-time-only sprites look at.
void EnterGameState(const char* sceneName) {
    Engine::World::Current().resources().Register("Gameplay", [](Engine::GameObject&) {});
    Engine::GameObject* root = Engine::GameObject::Create("Global");
    root->SetActive(false);
    auto* global = root->AddComponent<Game::Global>();
    auto* locator = root->AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
    global->serviceLocator = locator;
    auto* scenes = Engine::GameObject::Create("SceneController", &root->transform())->AddComponent<Game::SceneController>();
    root->SetActive(true);
    scenes->onPrepareSceneLoading.Invoke(sceneName);
}

TEST(DayTimeOnlySprites, SwitchInLevelsAndTheEditorOnly) {
    struct Case {
        const char* scene;
        bool follows;
    };
    for (const Case& c : {Case{"Game_Loader", true}, Case{"Game_Editor", true}, Case{"MainMenu_Landscape", false}}) {
        // Each case gets a fresh world, so the scene announced in one does not carry over to the
        // next.
        Engine::World world;
        EnterGameState(c.scene);
        DayTimeController* controller = MakeDayCycle();
        Engine::GameObject* holder = Engine::GameObject::Create("lamp glow");
        // The glow has to exist before the component is added to the active holder, as the
        // component finds its renderer when it wakes. With the flags left at their defaults, it
        // shows at evening and night but not by day.
        auto* glow = Engine::GameObject::Create("glow", &holder->transform())->AddComponent<Engine::SpriteRenderer>();
        auto* nightOnly = holder->AddComponent<Game::DayTimeOnlySpriteRenderer>();
        Engine::GameObject* sunObject = Engine::GameObject::Create("sun");
        auto* sun = sunObject->AddComponent<Engine::SpriteRenderer>();
        // The object is off while its flags are changed, so the component wakes with the day-only
        // setting and not with the defaults.
        sunObject->SetActive(false);
        auto* dayOnly = sunObject->AddComponent<Game::DayTimeOnlySpriteRenderer>();
        dayOnly->dayOnly = true;
        dayOnly->eveningOnly = dayOnly->nightOnly = false;
        sunObject->SetActive(true);
        EXPECT_EQ(nightOnly->spriteRenderer.Get(), glow) << "the first renderer below it";
        EXPECT_EQ(dayOnly->spriteRenderer.Get(), sun);

        EXPECT_TRUE(glow->enabled() && sun->enabled()) << "nothing applied before the first notice";
        controller->SetTime(DayTimeType::Day);
        // In the menu scene the component leaves the renderer alone, so the glow stays on even by
        // day.
        EXPECT_EQ(glow->enabled(), !c.follows) << c.scene;
        EXPECT_TRUE(sun->enabled()) << c.scene;
        for (DayTimeType t : {DayTimeType::Evening, DayTimeType::Night}) {
            controller->SetTime(t);
            EXPECT_TRUE(glow->enabled()) << c.scene << " " << Name(t);
            EXPECT_EQ(sun->enabled(), !c.follows) << c.scene << " " << Name(t);
        }
        // The answer depends on the flags alone. It is the same in the menu scene, where the
        // renderer is not switched.
        EXPECT_TRUE(nightOnly->IsValidDayTime(DayTimeType::Night));
        EXPECT_FALSE(nightOnly->IsValidDayTime(DayTimeType::Day));
        EXPECT_TRUE(dayOnly->IsValidDayTime(DayTimeType::Day));
        Game::CurrentDayTime::SetSource({});
    }
}

// The scene's light over the day: the gradient's colour on a global light, on a black base.
TEST_F(DayCycleTest, SceneLightTakesTheGradientColourOfTheClock) {
    Game::DayCycleLightGradient data;
    data.lightGradient.colorKeys = {{Engine::Color(0.3f, 0.35f, 0.6f), 0.0f},
                                    {Engine::Color(1, 1, 1), 0.5f},
                                    {Engine::Color(0.8f, 0.6f, 0.6f), 0.8f},
                                    {Engine::Color(0.3f, 0.35f, 0.6f), 1.0f}};
    // A base other than black is set first, so the test can tell whether the light saves it when
    // switched on and puts it back when switched off.
    Engine::RenderSystem::SetAmbient(Engine::Color(0.9f, 0.9f, 0.9f));
    Engine::GameObject* lightObject = Engine::GameObject::Create("AmbientLight");
    lightObject->SetActive(false);
    auto* light = lightObject->AddComponent<Engine::Light2D>();
    light->SetType(Engine::LightType::Global);
    auto* ambient = lightObject->AddComponent<Game::DayCycleAmbientLight>();
    ambient->ambientLight = light;
    ambient->lightGradient = data.lightGradient;
    // The clock is moved while the light is still off, so no notice reaches it. The colour checked
    // next can only come from reading the clock on being switched on.
    clock->SetTime01(0.8f);
    lightObject->SetActive(true);
    ExpectColor(light->color(), Engine::Color(0.8f, 0.6f, 0.6f), "takes the clock's time when switched on");
    EXPECT_EQ(Engine::RenderSystem::Ambient(), Engine::Color::Black());

    for (float ratio : {0.0f, 0.25f, 0.5f, 0.65f, 0.8f, 0.9f, 1.0f}) {
        clock->SetTime01(ratio);
        ExpectColor(light->color(), data.lightGradient.Evaluate(ratio), "ratio " + std::to_string(ratio));
    }
    ExpectColor(light->color(), Engine::Color(0.3f, 0.35f, 0.6f), "midnight");
    // That is 150 clock seconds per second, or 2.5 per frame. The clock stands at the end of the
    // day, so the first frame only resets it to 0. The other 59 bring it to 147.5 s, a ratio of
    // about 0.246, and the tolerance covers the gap to 0.25.
    clock->speed = 600.0f / 4;  // a quarter of the day a second
    Frames(60);
    EXPECT_NEAR(light->color().r, data.lightGradient.Evaluate(0.25f).r, 0.02) << "follows the running clock";

    lightObject->SetActive(false);
    EXPECT_EQ(Engine::RenderSystem::Ambient(), Engine::Color(0.9f, 0.9f, 0.9f)) << "the base comes back";
    // The colour is kept for an exact comparison: at 0.5 the gradient is white, so a light still
    // listening would clearly differ from it.
    const Engine::Color kept = light->color();
    clock->SetTime01(0.5f);
    EXPECT_EQ(light->color(), kept) << "switched off, it no longer listens";
}

TEST(DayCycleContent, PackSettingsMakeADayCycleThatIsDayInLevels) {
    Engine::World world;
    // The asset root is set through a static function and outlives the world, so the test resets
    // it at its end, together with the day time source.
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    Engine::LogCapture log;
    Engine::GameObject& root = Game::DayCycleSetup::Create();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    auto* clock = DayCycleTime::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(&clock->gameObject(), &root);
    EXPECT_GT(clock->dayDurationInSeconds, 0.0f);
    ASSERT_NE(DayTimeController::Instance(), nullptr);
    auto* ambient = root.GetComponentInChildren<Game::DayCycleAmbientLight>();
    ASSERT_NE(ambient, nullptr);
    ASSERT_TRUE(ambient->ambientLight);
    world.Step(kDt);
    EXPECT_EQ(DayTimeController::Instance()->CurrentDayTime(), DayTimeType::Day);
    // A level by day looks as if unlit; evening and night are darker but never black.
    const Engine::Color day = ambient->ambientLight->color();
    // White sums to 3, so 2.9 leaves room for a start time slightly off the brightest key.
    EXPECT_GT(day.r + day.g + day.b, 2.9f);
    for (DayTimeType t : {DayTimeType::Evening, DayTimeType::Night}) {
        DayTimeController::Instance()->SetTime(t);
        const Engine::Color c = ambient->ambientLight->color();
        EXPECT_LT(c.r + c.g + c.b, 2.4f) << Name(t);
        // The smallest channel is checked, not the sum, so a strong tint cannot hide a channel
        // that is almost black.
        EXPECT_GT(std::min({c.r, c.g, c.b}), 0.3f) << Name(t);
    }
    Game::CurrentDayTime::SetSource({});
    Engine::Assets::SetRoot("");
}

// The forest lamp of the content pack: its glow and light show only after dark while it is on.
TEST(LampLights, LampGlowsAndCastsLightAtEveningAndNightWhileOn) {
    Engine::World world;
    Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
    // Asset kinds and entity templates are registered before the database is loaded and the lamp
    // is created from its definition.
    Game::RegisterWorldAssetKinds();
    Game::EntityTemplates::RegisterAll();
    Game::DayCycleSetup::Create();
    auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
    registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    std::shared_ptr<Game::EntityDefinition> definition;
    for (const auto& d : registry->entitiesDatabase->SortedElements())
        if (d->AssetName() == "Forest_Lamppost") definition = d;
    ASSERT_TRUE(definition);
    Game::Entity* lamp = Game::InstancedEntities::CreateNewEntity(definition, {0, 0, 0});
    ASSERT_NE(lamp, nullptr);
    auto* toggle = lamp->GetComponent<Game::EntityLightToggle>();
    ASSERT_EQ(toggle->LightObjects().size(), 1u);
    Engine::GameObject& part = toggle->LightObjects()[0]->gameObject();
    // The argument includes inactive objects, so the light is found even when the time of day
    // keeps it switched off.
    auto* light = part.GetComponentInChildren<Engine::Light2D>(true);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type(), Engine::LightType::Point);
    EXPECT_GT(light->WorldOuterRadius(), 1.0f);
    world.Step(kDt);

    auto* controller = DayTimeController::Instance();
    struct Step {
        DayTimeType time;
        bool tap;  // switch the lamp before looking
        bool partShown, lit;
    };
    // The lamp's state carries over from row to row. The tap in the fourth row turns it off, so
    // the fifth stays dark although it is evening, and only the tap in the sixth brings the light
    // back.
    const Step steps[] = {
        {DayTimeType::Day, false, true, false},      // on, but no glow by day
        {DayTimeType::Evening, false, true, true},
        {DayTimeType::Night, false, true, true},
        {DayTimeType::Night, true, false, false},    // switched off
        {DayTimeType::Evening, false, false, false},
        {DayTimeType::Evening, true, true, true},    // on again
        {DayTimeType::Day, false, true, false},
    };
    for (const Step& s : steps) {
        controller->SetTime(s.time);
        if (s.tap) lamp->Interact();
        world.Step(kDt);
        // Two switches work in series. Tapping the lamp switches the whole part, while the time of
        // day switches only what lies below it. By day with the lamp on, the part is therefore
        // active but the light is not.
        EXPECT_EQ(part.activeSelf(), s.partShown) << Name(s.time);
        EXPECT_EQ(light->isActiveAndEnabled(), s.lit) << Name(s.time) << (s.tap ? " after a tap" : "");
        for (auto* glow : part.GetComponentsInChildren<Engine::SpriteRenderer>(true))
            EXPECT_EQ(glow->gameObject().activeInHierarchy(), s.lit);
    }
    Game::CurrentDayTime::SetSource({});
    Engine::Assets::SetRoot("");
}

TEST_F(DayCycleTest, EditorButtonsSetTheTimeAndShowItsIconOnceTheLevelIsBuilt) {
    auto icon = [](float w) {
        auto s = std::make_shared<Engine::Sprite>();
        s->pixelsPerUnit = w;  // tells the icons apart
        return s;
    };
    const auto sun = icon(1), sunset = icon(2), moon = icon(3);
    auto* shown = Engine::GameObject::Create("Icon")->AddComponent<Engine::Image>();

    Engine::GameObject* buttonObject = Engine::GameObject::Create("Night");
    // The button is wired while switched off, so its fields are filled by the time the component
    // wakes.
    buttonObject->SetActive(false);
    auto* button = buttonObject->AddComponent<Engine::Button>();
    auto* dayTimeButton = buttonObject->AddComponent<Game::DayTimeButton>();
    dayTimeButton->image = shown;
    dayTimeButton->button = button;
    dayTimeButton->sprite = moon;
    dayTimeButton->type = DayTimeType::Night;
    buttonObject->SetActive(true);
    button->Click();
    EXPECT_EQ(shown->sprite(), moon);
    EXPECT_EQ(controller->CurrentDayTime(), DayTimeType::Night);

    Engine::Event<>& levelLoaded = Game::LevelReadySignal::onLevelReady();
    // The signal is static and may already have listeners from elsewhere, so the count is compared
    // with this starting value and not with zero.
    const int listenersBefore = levelLoaded.Count();
    auto* buttons = Engine::GameObject::Create("Buttons")->AddComponent<Game::DayTimeButtonsController>();
    buttons->image = shown;
    buttons->daySprite = sun;
    buttons->eveningSprite = sunset;
    buttons->nightSprite = moon;
    controller->SetTime(std::string("evening"));  // the level's stored time, set during the build
    // The buttons controller does not follow time changes: it reads the current time once the
    // signal is raised. Here the icon is still the moon left by the click above.
    EXPECT_EQ(shown->sprite(), moon) << "nothing shown before the level is built";
    Game::LevelReadySignal::Raise();
    EXPECT_EQ(shown->sprite(), sunset);
    Engine::Destroy(&buttons->gameObject());
    Frames(1);
    EXPECT_EQ(levelLoaded.Count(), listenersBefore) << "stops listening when destroyed";

    // Until a level is built the icon simply stays as it is.
    auto* alone = Engine::GameObject::Create("Buttons")->AddComponent<Game::DayTimeButtonsController>();
    alone->image = shown;
    alone->daySprite = sun;
    controller->SetTime(DayTimeType::Day);
    Frames(1);
    EXPECT_EQ(shown->sprite(), sunset);
}

}  // namespace
