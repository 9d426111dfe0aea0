// World click targets driven by scripted input through the input service: the order of
// hover and click events on touch and with a mouse, the UI guard, suspension and demo builds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/clickers/WorldClickable.h"
#include "core/clickers/WorldClicker.h"
#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/gfx/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "foundation/utils/ServiceLocator.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

// The camera shows 10 world units over 720 pixels: world (0, 0) is the screen's centre and
// one unit is 72 pixels.
constexpr Vec2 kAOnScreen{640, 360};        // target A at world (0, 0)
constexpr Vec2 kBOnScreen{640 + 144, 360};  // target B at world (2, 0)
constexpr Vec2 kNothing{100, 650};

struct WorldClickerTest : ::testing::Test {
    static constexpr float kDt = 1.0f / 16.0f;

    World world;
    std::shared_ptr<Game::DemoSettings> demo = std::make_shared<Game::DemoSettings>();
    Game::InputController* input = nullptr;
    Game::WorldClicker* clicker = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        Screen::SetFallbackSize(1280, 720);
        world.resources().Register("Global", [this](GameObject& root) {
            auto* global = root.AddComponent<Game::Global>();
            global->demoSettings = demo;
            global->serviceLocator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
            GameObject::Create("InputController", &root.transform())->AddComponent<Game::InputController>();
        });
        InstantiateResource("Global");
        input = Game::Global::Get<Game::InputController>();
        ASSERT_NE(input, nullptr);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->SetOrthographicSize(5);
        clicker = GameObject::Create("WorldClicker")->AddComponent<Game::WorldClicker>();
    }

    // A target at a world point, its code events logged as "frame name event" and, with
    // scene set, its scene events too (in capitals).
    Game::WorldClickable* Target(const char* name, Vec2 at, bool scene = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>();
        auto* t = go->AddComponent<Game::WorldClickable>();
        const auto note = [this, name](const char* what) {
            return [this, name, what] { log.push_back(std::to_string(world.clock().frameCount) + " " + name + " " + what); };
        };
        t->onEntered.Add(note("enter"));
        t->onExited.Add(note("exit"));
        t->onClicked.Add(note("click"));
        if (scene) {
            t->onEnteredEvent.Add(note("ENTER"));
            t->onExitedEvent.Add(note("EXIT"));
            t->onClickedEvent.Add(note("CLICK"));
        }
        return t;
    }

    ScriptedInput& script() { return InputSystem::Current().script(); }
    std::int64_t Now() { return world.clock().frameCount; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    void Tap(std::int64_t frame, Vec2 at) {
        script().Finger(frame, 0, TouchPhase::Down, at).Finger(frame + 1, 0, TouchPhase::Up, at);
    }
    void UseMouse() {
        Frames(1);
        input->PlayerInput()->autoSwitch = false;  // keep the forced scheme
        input->ForceControlScheme(Game::ControlScheme::MouseKeyboard);
    }
};

using Log = std::vector<std::string>;

TEST_F(WorldClickerTest, ATapOnTouchEntersExitsThenClicksAndExitsWhenTheReleaseComes) {
    Target("A", {0, 0}, true);
    Tap(4, kAOnScreen);
    Frames(10);
    // Code event first, then the scene event; the release is reported two frames after the lift.
    EXPECT_EQ(log, (Log{"4 A enter", "4 A ENTER", "5 A exit", "5 A EXIT", "7 A click", "7 A CLICK", "7 A exit",
                        "7 A EXIT"}));
}

TEST_F(WorldClickerTest, WithAMouseHoverFollowsThePointerAndAClickComesAtOnce) {
    Target("A", {0, 0});
    Target("B", {2, 0});
    UseMouse();
    script().MouseMove(4, kAOnScreen).MouseButton(6, kAOnScreen, true).MouseButton(7, kAOnScreen, false);
    script().MouseMove(9, kBOnScreen).MouseMove(11, kNothing);
    Frames(12);
    // Straight from one target onto the other: the exit and the enter in the same frame.
    EXPECT_EQ(log, (Log{"4 A enter", "7 A click", "9 A exit", "9 B enter", "11 B exit"}));
}

TEST_F(WorldClickerTest, TheUserInterfaceHidesTargetsAndAReleaseJustAfterItClicksNothing) {
    Target("A", {0, 0});
    Target("B", {2, 0});
    Canvas* canvas = UiTest::MakeCanvas();
    UiTest::MakeBox("Panel", canvas->transform(), kBOnScreen, {80, 80});  // over B
    UiTest::MakeBox("Button", canvas->transform(), {300, 300}, {100, 100});
    UseMouse();
    Canvas::ForceUpdateCanvases();
    script().MouseMove(3, kAOnScreen).MouseMove(5, kBOnScreen);  // onto the panel: A's hover ends
    script().MouseMove(7, {300, 300});
    // Left the button a frame ago (1/16 s, within 0.15 s): this click does nothing.
    script().MouseMove(8, kAOnScreen).MouseButton(9, kAOnScreen, true).MouseButton(9, kAOnScreen, false);
    // Long after: it clicks.
    script().MouseButton(14, kAOnScreen, true).MouseButton(14, kAOnScreen, false);
    Frames(15);
    EXPECT_EQ(log, (Log{"3 A enter", "5 A exit", "8 A enter", "14 A click"}));
}

TEST_F(WorldClickerTest, WhileInputIsSuspendedHoverHoldsAndReleasesClickNothing) {
    Target("A", {0, 0});
    script().Finger(4, 0, TouchPhase::Down, kAOnScreen);
    Frames(5);
    ASSERT_EQ(log, (Log{"4 A enter"}));
    input->Stop("Tutorial");
    script().Finger(Now() + 1, 0, TouchPhase::Up, kAOnScreen);
    Tap(Now() + 4, kAOnScreen);
    Frames(10);
    EXPECT_EQ(log, (Log{"4 A enter"}));  // no exit, no click
    EXPECT_EQ(clicker->currentWorldClickable.Get()->GetName(), "A");
    input->Resume("Tutorial");
    Frames(1);
    EXPECT_EQ(log.back(), std::to_string(Now()) + " A exit");  // touch without a press: hover ends
    Tap(Now() + 1, kAOnScreen);
    Frames(5);
    // The release comes two frames after the lift, in the last frame but one.
    EXPECT_EQ(log.back(), std::to_string(Now() - 1) + " A exit");
    EXPECT_EQ(log[log.size() - 2], std::to_string(Now() - 1) + " A click");
}

TEST_F(WorldClickerTest, ADemoBuildSilencesTargetsMarkedForItOnly) {
    Game::WorldClickable* blocked = Target("A", {0, 0});
    blocked->blockOnDemo = true;
    Target("B", {2, 0});
    demo->isEnabled = true;
    EXPECT_TRUE(blocked->ShouldBlock());
    Tap(3, kAOnScreen);
    Tap(8, kBOnScreen);
    Frames(13);
    EXPECT_EQ(log, (Log{"8 B enter", "9 B exit", "11 B click", "11 B exit"}));
    demo->isEnabled = false;
    EXPECT_FALSE(blocked->ShouldBlock());
}

TEST_F(WorldClickerTest, AnInactiveTargetStaysSilentEvenWhenItWasHovered) {
    Game::WorldClickable* a = Target("A", {0, 0});
    UseMouse();
    script().MouseMove(3, kAOnScreen);
    Frames(3);
    ASSERT_EQ(log, (Log{"3 A enter"}));
    a->SetIsActive(false);
    script().MouseButton(5, kAOnScreen, true).MouseButton(5, kAOnScreen, false).MouseMove(6, kNothing);
    Frames(4);
    EXPECT_EQ(log, (Log{"3 A enter"}));  // no click and never its exit
    EXPECT_EQ(clicker->currentWorldClickable.Get(), nullptr);
}

TEST_F(WorldClickerTest, AGoneClickerClicksNothing) {
    Target("A", {0, 0});
    Destroy(&clicker->gameObject());
    Frames(1);
    Tap(Now() + 1, kAOnScreen);
    Frames(5);
    EXPECT_TRUE(log.empty());
}

}  // namespace
