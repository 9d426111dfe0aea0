// Tools of test builds: the frame-time read-out, the frame-rate simulator and target, the
// web-address button with its guard time, and the debug game speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImmediateLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/screen/ButtonOpenUrl.h"
#include "foundation/screen/DebugSpeed.h"
#include "foundation/screen/FPSDisplay.h"
#include "foundation/screen/FPSSimulator.h"
#include "foundation/screen/TargetFPS.h"

using namespace Engine;
using Quellis::Utils::Common::ButtonOpenUrl;
using Quellis::Utils::Common::DebugSpeed;
using Quellis::Utils::FPS::FPSDisplay;
using Quellis::Utils::FPS::FPSSimulator;
using Quellis::Utils::FPS::TargetFPS;

namespace {

struct DebugToolsTest : ::testing::Test {
    World world;
    // These settings are static and outlive a test. The opener set by OpenUrlTest also captures
    // the fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override {
        Application::SetTargetFrameRate(0);
        Application::SetVSyncCount(1);
        ButtonOpenUrl::SetUrlOpener(nullptr);
    }
};

// ---- frame-time read-out ----

TEST_F(DebugToolsTest, TheReadOutSettlesOnTheSteadyFrameTime) {
    LogCapture log;
    auto* display = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
    // The average starts at zero and closes a tenth of the gap per frame; after 200 frames the
    // remainder is 0.9^200 of the frame time, far below the tolerance.
    for (int i = 0; i < 200; ++i) world.Step(0.016667f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FPS Display must be on test builds only."));
    EXPECT_NEAR(display->deltaTime, 0.016667f, 1e-6f);

    const auto shown = ImmediateLabel::Shown();
    ASSERT_EQ(shown.size(), 1u);
    // 0.016667 s is 16.667 ms, and its inverse rounds to 60.
    EXPECT_EQ(shown[0]->text(), "16.7 ms (60 fps)");
    // A strip over the top of the 1280 x 720 screen, 2 % of its height: 14 pixels.
    EXPECT_EQ(shown[0]->fontSize(), 14);
    EXPECT_EQ(shown[0]->color(), Color::White());
    const Rect r = shown[0]->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    // The rect's y grows upwards, so a yMax equal to the screen height means the strip touches the
    // top edge.
    EXPECT_FLOAT_EQ(r.yMax(), 720);
    EXPECT_FLOAT_EQ(r.width, 1280);
    EXPECT_FLOAT_EQ(r.height, 14);
}

TEST_F(DebugToolsTest, TheAverageFollowsEachFrameByATenth) {
    auto* display = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
    world.Step(0.1f);
    // Each frame adds a tenth of the difference: 0 + 0.1 * 0.1 = 0.01, then 0.01 + 0.1 * 0.09 =
    // 0.019, and below 0.019 + 0.1 * 0.081 = 0.0271.
    EXPECT_NEAR(display->deltaTime, 0.01f, 1e-7f);
    world.Step(0.1f);
    EXPECT_NEAR(display->deltaTime, 0.019f, 1e-7f);
    // Real time, not game time: a paused game still shows its frame rate.
    Time::SetTimeScale(0);
    world.Step(0.1f);
    EXPECT_NEAR(display->deltaTime, 0.0271f, 1e-7f);
    // Written directly so that the text can be checked without stepping: 0.04 s is 40 ms, or 1 /
    // 0.04 = 25 frames a second.
    display->deltaTime = 0.04f;
    EXPECT_EQ(display->LabelText(), "40.0 ms (25 fps)");
}

TEST_F(DebugToolsTest, TheReadOutGoesAwayWithItsDisplay) {
    auto* display = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
    display->labelColor = {1, 1, 0, 1};
    world.Step(0.02f);
    ASSERT_EQ(ImmediateLabel::Shown().size(), 1u);
    EXPECT_EQ(ImmediateLabel::Shown()[0]->color(), (Color{1, 1, 0, 1}));
    display->SetEnabled(false);
    // The label's absence is checked after a further frame, not straight after disabling.
    world.Step(0.02f);
    EXPECT_TRUE(ImmediateLabel::Shown().empty());
    display->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(ImmediateLabel::Shown().size(), 1u);
}

// ---- frame rate ----

TEST_F(DebugToolsTest, TheSimulatorHoldsItsRateWhileEnabledAndPutsTheNormalOnesBack) {
    LogCapture log;
    Application::SetVSyncCount(1);
    GameObject* go = GameObject::Create("Simulator");
    // Inactive until targetFrameRate is set, so that the simulator starts with 24.
    go->SetActive(false);
    auto* simulator = go->AddComponent<FPSSimulator>();
    simulator->targetFrameRate = 24;
    go->SetActive(true);
    world.Step(0.02f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FPS Simulator must be on test builds only."));
    // Vertical sync is turned off as well, since it would otherwise tie the frame rate to the
    // display instead of the simulated rate.
    EXPECT_EQ(Application::VSyncCount(), 0);
    EXPECT_EQ(Application::TargetFrameRate(), 24);
    EXPECT_EQ(simulator->normalVSyncCount, 1);

    go->SetActive(false);
    // The sync count returns to the 1 found at activation and held in normalVSyncCount; the frame
    // rate goes to the normal 60, not back to a rate this test had set.
    EXPECT_EQ(Application::VSyncCount(), 1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

TEST_F(DebugToolsTest, TheTargetRateIsSetWhenCreated) {
    GameObject* go = GameObject::Create("Target");
    go->SetActive(false);
    go->AddComponent<TargetFPS>()->targetFrameRate = 30;
    go->SetActive(true);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
}

TEST_F(DebugToolsTest, TheVerticalSyncCountIsKeptWithoutAWindow) {
    Application::SetVSyncCount(2);
    EXPECT_EQ(Application::VSyncCount(), 2);
    // A negative count is stored as 0, which means no vertical sync.
    Application::SetVSyncCount(-3);
    EXPECT_EQ(Application::VSyncCount(), 0);
}

// ---- web address button ----

struct OpenUrlTest : DebugToolsTest {
    std::vector<std::string> opened;
    Button* button = nullptr;
    ButtonOpenUrl* opener = nullptr;

    void SetUp() override {
        // Records the address instead of opening a browser; returning true reports success to the
        // caller.
        ButtonOpenUrl::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        GameObject* root = GameObject::Create("Credits");
        root->SetActive(false);
        button = GameObject::Create("Button", &root->transform())->AddComponent<Button>();
        // The button field is left unset: on activation the component finds the Button in the
        // child, so the child has to exist by then.
        opener = root->AddComponent<ButtonOpenUrl>();
        opener->url = "https://example.com/credits";
        root->SetActive(true);
    }
    void Seconds(float s) {
        // A sixteenth of a second is exact in binary, so the steps add up without drift. The count
        // is cut to a whole number: 0.5 s is 8 steps, and a length that is no multiple of 1/16
        // falls short.
        for (int i = 0; i < static_cast<int>(s * 16); ++i) world.Step(1.0f / 16);
    }
};

TEST_F(OpenUrlTest, AClickSoonAfterTheButtonAppearsOpensNothing) {
    EXPECT_EQ(opener->button.Get(), button);
    Seconds(0.5f);
    button->onClick.Invoke();
    EXPECT_TRUE(opened.empty());
    // 8 + 16 steps make 1.5 s, so the test needs the guard time to end somewhere after 0.5 s and
    // by 1.5 s.
    Seconds(1.0f);  // 1.5 s after it appeared
    button->onClick.Invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/credits"}));

    // Shown again: the guard time starts over.
    opener->gameObject().SetActive(false);
    opener->gameObject().SetActive(true);
    Seconds(0.5f);
    button->onClick.Invoke();
    // Still the one address from before: without a restart of the guard, this click would have
    // added a second.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(OpenUrlTest, WithoutAnAddressNothingOpens) {
    opener->url.clear();
    // Longer than the 1.5 s that is enough in the test above, so the guard time cannot be what
    // stops Open; only the empty address can.
    Seconds(2);
    opener->Open();
    EXPECT_TRUE(opened.empty());
}

// ---- game speed ----

TEST_F(DebugToolsTest, TheDebugSpeedDrivesTheTimeScaleUntilDisabled) {
    auto* speed = GameObject::Create("Speed")->AddComponent<DebugSpeed>();
    speed->speed = 3;
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 3);
    // The scale is set during the first step, so its effect on game time is read after a second
    // one: 0.1 * 3 = 0.3.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.3f);
    speed->SetEnabled(false);
    // Disabling puts the scale back to 1 at once, without waiting for another step.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
