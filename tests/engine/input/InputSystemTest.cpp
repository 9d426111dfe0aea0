// The input system: window events and scripted events take one path, actions report in event
// order inside the frame, touches have one primary finger, pads keep their layouts, players
// switch schemes, and nothing stays held once its device or the window's focus is gone.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/app/Application.h"
#include "engine/object/Resources.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/input/InputTestSupport.h"

using namespace Engine;
using namespace InputTest;

namespace {

// One scenario, given either as window events polled before each frame or as a script.
std::vector<std::string> RunScenario(bool scripted) {
    Rig rig;
    rig.Listen({"CursorPosition", "Grab", "Release", "Back"}, true);
    std::map<int, std::vector<SDL_Event>> window;
    ScriptedInput& script = rig.script();
    const auto at = [&](int frame, const SDL_Event& e) {
        if (scripted)
            script.RawEvent(frame, e);
        else
            window[frame].push_back(e);
    };
    if (scripted) {
        // The script is filled before the first step and numbered by absolute frame. It has to
        // list the same events in the same order as the window branch below, or the two logs could
        // not match.
        script.MouseMove(2, {100, 100}).MouseButton(2, {100, 100}, true).MouseMove(3, {140, 120});
        script.MouseButton(4, {140, 120}, false).Key(5, SDL_SCANCODE_ESCAPE, true).Key(6, SDL_SCANCODE_ESCAPE, false);
    } else {
        at(2, MouseMotion({100, 100}));
        at(2, MouseButton({100, 100}, true));
        at(3, MouseMotion({140, 120}));
        at(4, MouseButton({140, 120}, false));
        at(5, KeyEvent(SDL_SCANCODE_ESCAPE, true));
        at(6, KeyEvent(SDL_SCANCODE_ESCAPE, false));
    }
    // Frame 1 comes before the first event and frame 7 after the last, so a notice that came early
    // or late would show up as an extra or shifted line.
    for (int frame = 1; frame <= 7; ++frame) {
        for (const SDL_Event& e : window[frame]) rig.Send(e);
        rig.Frame();
    }
    EXPECT_EQ(script.Pending(), 0u);
    return rig.log;
}

TEST(InputSystemTest, ScriptedEventsTakeTheWindowsPathFrameForFrame) {
    const std::vector<std::string> expected = {
        "2 CursorPosition performed 100,100",
        "2 Grab performed 1,0",
        "3 CursorPosition performed 140,120",
        "4 Grab canceled 0,0",
        "4 Release performed 0,0",
        "5 Back performed 1,0",
        "6 Back canceled 0,0",
    };
    // Both runs are held against one written list, not against each other, so a change that broke
    // both paths alike would still fail.
    EXPECT_EQ(RunScenario(false), expected);
    EXPECT_EQ(RunScenario(true), expected);
}

TEST_F(InputFixture, PressAndReleaseInOneFrameAreBothReportedInOrder) {
    Listen({"Grab", "Release"});
    // Down and up share frame 3, so comparing the held state from one frame's end to the next
    // would show no press at all. The notices have to come from the events themselves.
    script().Finger(3, 7, TouchPhase::Down, {50, 50}).Finger(3, 7, TouchPhase::Up, {50, 50});
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"3 Grab performed", "3 Grab canceled", "3 Release performed"}));
    EXPECT_FALSE(Action("Grab")->IsPressed());
}

TEST_F(InputFixture, OnlyThePrimaryTouchPressesAndPoints) {
    Listen({"Grab", "Release"});
    struct Step {
        std::function<void(InputFixture&)> act;
        int touches;
        Vec2 cursor;
        bool grabHeld;
    };
    // Step i runs on frame i + 1 of a fresh world, which ties this table to the log below: the
    // lift at index 3 is logged as frame 4, the new finger at index 5 as frame 6.
    const std::vector<Step> steps = {
        {[](InputFixture& f) {
             f.Send(FingerEvent(SDL_FINGERDOWN, 1, {100, 100}));
         },
         1,
         {100, 100},
         true},
        {[](InputFixture& f) {
             f.Send(FingerEvent(SDL_FINGERDOWN, 2, {300, 100}));
         },
         2,
         {100, 100},
         true},
        {[](InputFixture& f) {
             f.Send(FingerEvent(SDL_FINGERMOTION, 1, {120, 100}));
         },
         2,
         {120, 100},
         true},
        {[](InputFixture& f) {
             // Lifting the primary finger ends the grab although finger 2 is still down. The count
             // drops to 1 and the cursor stays where the primary finger left it.
             f.Send(FingerEvent(SDL_FINGERUP, 1, {120, 100}));
         },
         1,
         {120, 100},
         false},
        // The second finger never became primary: it moves nothing.
        {[](InputFixture& f) {
             f.Send(FingerEvent(SDL_FINGERMOTION, 2, {320, 140}));
         },
         1,
         {120, 100},
         false},
        // A new finger does, though another is still down.
        {[](InputFixture& f) {
             f.Send(FingerEvent(SDL_FINGERDOWN, 3, {500, 500}));
         },
         2,
         {500, 500},
         true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(*this);
        Frame();
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(input().TouchCount(), steps[i].touches);
        EXPECT_TRUE(Near(Action("CursorPosition")->ReadValue(), steps[i].cursor));
        EXPECT_EQ(Action("Grab")->IsPressed(), steps[i].grabHeld);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"1 Grab performed", "4 Grab canceled", "4 Release performed",
                                             "6 Grab performed"}));
}

TEST_F(InputFixture, ValuesFollowTheirBindingsAndStopWithThem) {
    Listen({"CameraMovement", "CursorDelta", "CameraZoom", "CameraZoom_Scroll"}, true);
    Send(KeyEvent(SDL_SCANCODE_W, true));
    Send(KeyEvent(SDL_SCANCODE_D, true));
    Frame();  // 1
    // W and D together give (1, 1) scaled to unit length: 1 / sqrt(2) is about 0.7071 on each
    // axis. The log rounds that to 1,1.
    const Vec2 diagonal = Action("CameraMovement")->ReadValue();
    EXPECT_NEAR(diagonal.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(diagonal.y, 0.7071f, 1e-3f);
    Send(KeyEvent(SDL_SCANCODE_W, false));
    Frame();  // 2
    // D is still down, so letting go of W performs the action again with a new value; the cancel
    // follows on frame 3, when D goes up too.
    EXPECT_EQ(Action("CameraMovement")->ReadValue(), (Vec2{1, 0}));
    Send(KeyEvent(SDL_SCANCODE_D, false));
    Send(MouseMotion({10, 10}));  // the first position: no motion yet
    Send(MouseMotion({30, 25}));
    Frame();  // 3
    EXPECT_EQ(Action("CursorDelta")->ReadValue(), (Vec2{20, 15}));
    Send(KeyEvent(SDL_SCANCODE_EQUALS, true));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    Send(wheel);
    Frame();  // 4: motion and wheel last one frame
    // Going from one zoom key to the other passes through zero, so frame 5 logs a cancel and then
    // a perform with -1. The order of these two sends matters for that.
    Send(KeyEvent(SDL_SCANCODE_EQUALS, false));
    Send(KeyEvent(SDL_SCANCODE_MINUS, true));
    Frame();  // 5
    EXPECT_EQ(Action("CameraZoom")->ReadFloat(), -1.0f);
    Frame();  // 6
    // Values that last one frame are cleared ahead of the new events: on frame 4 CursorDelta is
    // canceled before the zoom key is reported, on frame 5 the scroll before the keys.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 CameraMovement performed 0,1",  // W, then W and D (rounded)
                       "1 CameraMovement performed 1,1",
                       "2 CameraMovement performed 1,0",
                       "3 CameraMovement canceled 0,0",
                       "3 CursorDelta performed 20,15",
                       "4 CursorDelta canceled 0,0",
                       "4 CameraZoom performed 1,0",
                       "4 CameraZoom_Scroll performed -1,0",
                       "5 CameraZoom_Scroll canceled 0,0",
                       "5 CameraZoom canceled 0,0",
                       "5 CameraZoom performed -1,0",
                   }));
}

TEST_F(InputFixture, PadsConfirmAndCancelByTheirLayout) {
    // SDL reports Nintendo face buttons by label unless told otherwise.
    EXPECT_EQ(InputSystem::PositionalButton(SDL_CONTROLLER_BUTTON_A, GamepadLayout::Switch), GamepadButton::East);
    EXPECT_EQ(InputSystem::PositionalButton(SDL_CONTROLLER_BUTTON_A, GamepadLayout::Generic), GamepadButton::South);
    // With this hint at "0" SDL names face buttons by position, so A is the south button on a
    // Switch pad too, and Confirm, which sits east there, maps back to B.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    EXPECT_EQ(InputSystem::PositionalButton(SDL_CONTROLLER_BUTTON_A, GamepadLayout::Switch), GamepadButton::South);
    EXPECT_EQ(InputSystem::SdlButton(GamepadButton::Confirm, GamepadLayout::Switch), SDL_CONTROLLER_BUTTON_B);
    // The hint belongs to the whole process, so it is reset before the pad cases and the tests
    // that run later.
    SDL_ResetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS);

    struct Case {
        GamepadLayout layout;
        GamepadButton pressed;
        bool back;
    };
    const Case cases[] = {
        {GamepadLayout::Generic, GamepadButton::East, true},
        {GamepadLayout::Generic, GamepadButton::South, false},
        {GamepadLayout::Switch, GamepadButton::South, true},
        {GamepadLayout::Switch, GamepadButton::East, false},
    };
    int pad = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(pad);
        // Script frames are absolute and the next step raises the count by one. A case takes two
        // frames, so the first uses 1 and 2, the second 3 and 4.
        const std::int64_t frame = world.clock().frameCount + 1;
        script().ConnectGamepad(frame, pad, c.layout).PadButton(frame, pad, c.pressed, true);
        Frame();
        EXPECT_EQ(Action("Back")->IsPressed(), c.back);
        EXPECT_EQ(input().IsGamepadButtonHeld(GamepadButton::Confirm), !c.back);
        // The pad leaves with its button still down, so the check after the next frame covers the
        // release as well. Raising the number gives the next case a pad not used before.
        script().DisconnectGamepad(frame + 1, pad++);
        Frame();
        EXPECT_FALSE(Action("Back")->IsPressed());
    }
}

TEST_F(InputFixture, PlayersSwitchSchemeWithTheDeviceInUse) {
    int notices = 0;
    player->onControlsChanged.Add([&](PlayerInput&) { ++notices; });
    EXPECT_EQ(player->currentControlScheme(), InputSchemes::kKeyboardMouse);
    EXPECT_EQ(player->devices().size(), 2u);

    struct Step {
        std::function<void(InputFixture&)> act;
        const char* scheme;
        int notices;
    };
    // The notice counts are running totals. A step that stays within its scheme, like the first
    // mouse motion or the second finger, must leave the total alone.
    const std::vector<Step> steps = {
        {[](InputFixture& f) {
             f.Send(MouseMotion({5, 5}));
         },
         InputSchemes::kKeyboardMouse, 0},
        {[](InputFixture& f) {
             f.Send(FingerEvent(SDL_FINGERDOWN, 1, {10, 10}));
         },
         InputSchemes::kTouch, 1},
        {[](InputFixture& f) {
             f.Send(FingerEvent(SDL_FINGERDOWN, 2, {20, 10}));
         },
         InputSchemes::kTouch, 1},
        {[](InputFixture& f) {
             const auto frame = f.world.clock().frameCount + 1;
             f.script().ConnectGamepad(frame, 0, GamepadLayout::Switch).PadButton(frame, 0, GamepadButton::North, true);
         },
         InputSchemes::kSwitchGamepad, 2},
        {[](InputFixture& f) { f.Send(KeyEvent(SDL_SCANCODE_A, true)); }, InputSchemes::kKeyboardMouse, 3},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(*this);
        Frame();
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(player->currentControlScheme(), steps[i].scheme);
        EXPECT_EQ(notices, steps[i].notices);
    }
    // The A press that switched the scheme back is not used up by the switch: it also drives its
    // action.
    EXPECT_TRUE(Action("CameraMovement")->IsPressed());
}

TEST_F(InputFixture, NothingStaysHeldWhenTheWindowLosesFocusOrAPadLeaves) {
    Listen({"Back", "Release", "Pause"});
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    // The press leaves no line of its own, since Grab is not listened to. It gives the focus loss
    // a button to let go, seen as Release on frame 2.
    Send(MouseButton({10, 10}, true));
    script().ConnectGamepad(1, 0).PadButton(1, 0, GamepadButton::Start, true);
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    script().DisconnectGamepad(3, 0);
    Frames(2);
    // Losing focus lets go of the key and the mouse button on frame 2, but the pad's Start stays
    // held until the pad itself leaves on frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"1 Back performed", "1 Pause performed", "2 Release performed",
                                             "2 Back canceled", "3 Pause canceled"}));
    EXPECT_EQ(input().FirstDeviceOf(InputDeviceKind::Gamepad), nullptr);
}

TEST_F(InputFixture, APlayerThatIsGoneHearsNothingMore) {
    int heard = 0;
    Action("Back")->performed.Add([&](const InputActionContext&) { ++heard; });
    // A listener that destroys the player while the event is being handled.
    Action("Back")->performed.Add([&](const InputActionContext&) { Destroy(&player->gameObject()); });
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    Frame();
    // The key goes up and down again because a key still held would give no new press, and the
    // count would then prove nothing. The player is destroyed by now and its pointer dangles, so
    // nothing from here on may go through Action().
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, false));
    Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    Frame();
    EXPECT_EQ(heard, 1);
}

TEST(InputSystemAppTest, ScriptedInputReachesTheUiThroughTheApplication) {
    AppOptions options;
    options.headless = true;
    options.maxFrames = 4;
    options.fixedDt = 1.0f / 60.0f;
    std::vector<std::string> heard;
    // Starting off the screen keeps a pointer that never arrived from passing. This and heard are
    // declared before app, because the callbacks hold references to them.
    Vec2 uiPointer{-1, -1};
    Application app(options);
    const int rc = app.Run([&] {
        auto* p = GameObject::Create("Player")->AddComponent<PlayerInput>();
        p->SetActions(DefaultInputActions());
        p->FindAction("Grab")->performed.Add(
            [&](const InputActionContext&) { heard.push_back("grab " + std::to_string(Time::frameCount())); });
        EventSystem::Current();
        InputSystem::Current().script().MouseMove(2, {200, 150}).MouseButton(3, {200, 150}, true);
        // The position is copied out while the application runs, so the checks after Run() do not
        // depend on pointer data that still exists. A frame without pointer data keeps the last
        // value.
        World::Current().AddHook(World::Hook::EndOfFrame, [&] {
            if (const PointerEventData* d = EventSystem::Current().PointerData(-1)) uiPointer = d->position;
        });
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"grab 3"}));
    EXPECT_NEAR(uiPointer.x, 200, 1.0f);
    EXPECT_NEAR(uiPointer.y, 150, 1.0f);
}

}  // namespace
