// The input service: press, hold, release and back per control scheme, frame by frame; the
// suspension keys (and the ones whose holder is gone); the back token; the pointer state;
// named-action callbacks; the control scheme.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/input/VirtualMouse.h"
#include "engine/render/Camera.h"
#include "foundation/canvasviews/ViewsBackInput.h"
#include "tests/core/input/InputControllerFixture.h"
#include "tests/foundation/canvasviews/ViewsRig.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using Quellis::CanvasViews::View;

namespace {

// ---- press, hold, release ----

enum class Device { Touch, Mouse, Pad };

struct Timeline {
    const char* name;
    Game::ControlScheme scheme;
    Device device;
    // What each finger / the pointer does: (frame, finger, down?).
    std::vector<std::tuple<int, int, bool>> script;
    std::vector<std::string> expected;
    float holdTime = 0.2f;
};

void PrintTo(const Timeline& t, std::ostream* os) { *os << t.name; }

class TimelineTest : public InputControllerFixture, public ::testing::WithParamInterface<Timeline> {};

TEST_P(TimelineTest, NoticesComeOnTheirFrames) {
    const Timeline& t = GetParam();
    if (t.device == Device::Pad) {
        GameObject::Create("Pointer")->AddComponent<VirtualMouse>();
        script().ConnectGamepad(1, 0);
    }
    for (const auto& [frame, finger, down] : t.script) {
        const Vec2 at{100.0f + 200.0f * static_cast<float>(finger), 100};
        switch (t.device) {
            case Device::Touch: script().Finger(frame, finger, down ? TouchPhase::Down : TouchPhase::Up, at); break;
            case Device::Mouse: script().MouseButton(frame, at, down); break;
            case Device::Pad: script().PadButton(frame, 0, GamepadButton::Confirm, down); break;
        }
    }
    input->grabHoldTime = t.holdTime;
    Frame();  // the virtual mouse is handed over in this frame
    if (t.scheme != Game::ControlScheme::MobileTouch) {
        input->PlayerInput()->autoSwitch = false;  // keep the forced scheme
        input->ForceControlScheme(t.scheme);
    }
    Frames(13);
    EXPECT_EQ(log, t.expected);
}

// Frames are 1/16 s: a press on frame 2 has been held more than 0.2 s on frame 6.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PerScheme, TimelineTest,
    ::testing::Values(
        Timeline{"TouchTap", Game::ControlScheme::MobileTouch, Device::Touch, {{2, 0, true}, {3, 0, false}},
                 {"3 grabbed", "5 released"}},
        Timeline{"TouchHold", Game::ControlScheme::MobileTouch, Device::Touch, {{2, 0, true}, {8, 0, false}},
                 {"3 grabbed", "6 hold", "10 released"}},
        // 0.25 s is exact in binary: held exactly that long is not yet a hold.
        Timeline{"TouchHoldMustLastLongerThanTheHoldTime", Game::ControlScheme::MobileTouch, Device::Touch,
                 {{2, 0, true}, {8, 0, false}}, {"3 grabbed", "7 hold", "10 released"}, 0.25f},
        Timeline{"TouchPressAndReleaseInOneFrame", Game::ControlScheme::MobileTouch, Device::Touch,
                 {{2, 0, true}, {2, 0, false}}, {"3 grabbed", "4 released"}},
        // The second finger is down when the third touches: that press is ignored, its
        // release is still reported.
        Timeline{"TouchPressWithAnotherFingerDown", Game::ControlScheme::MobileTouch, Device::Touch,
                 {{1, 0, true}, {2, 1, true}, {3, 0, false}, {4, 2, true}, {10, 2, false}, {11, 1, false}},
                 {"2 grabbed", "5 released", "12 released"}},
        Timeline{"TouchSecondFingerDuringTheHoldWait", Game::ControlScheme::MobileTouch, Device::Touch,
                 {{2, 0, true}, {3, 1, true}, {8, 0, false}, {9, 1, false}}, {"3 grabbed", "10 released"}},
        Timeline{"GamepadHold", Game::ControlScheme::GenericGamepad, Device::Pad, {{2, 0, true}, {8, 0, false}},
                 {"3 grabbed", "3 hold", "10 released"}},
        Timeline{"MouseHold", Game::ControlScheme::MouseKeyboard, Device::Mouse, {{2, 0, true}, {8, 0, false}},
                 {"2 grabbed", "2 hold", "8 released"}}),
    [](const ::testing::TestParamInfo<Timeline>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(InputControllerFixture, PressesStillComeWhileSuspendedButBackPressesDoNot) {
    input->Stop("Tutorial");
    script().Finger(2, 0, TouchPhase::Down, {50, 50}).Finger(3, 0, TouchPhase::Up, {50, 50});
    Back(4);
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"3 grabbed", "5 released"}));
    EXPECT_FALSE(input->ConsumeBack());
    input->Resume("Tutorial");
    Back(Now() + 1);
    Frames(2);
    EXPECT_EQ(log.back(), std::to_string(Now() - 1) + " back");
    EXPECT_TRUE(input->ConsumeBack());
}

// ---- back token ----

TEST_F(InputControllerFixture, OneBackPressIsTakenByOneScreen) {
    std::vector<std::string> handled;
    for (const char* screen : {"popup", "menu"})
        input->onBack.Add([this, &handled, screen] {
            if (input->ConsumeBack()) handled.push_back(screen);
        });
    Back(2);
    Frames(3);
    EXPECT_EQ(handled, (std::vector<std::string>{"popup"}));

    // Presses nobody takes leave one token, not one per press.
    input->onBack.Clear();
    Back(Now() + 1);
    Back(Now() + 3);
    Frames(5);
    EXPECT_TRUE(input->HasBackTokenLeft());
    EXPECT_TRUE(input->ConsumeBack());
    EXPECT_FALSE(input->ConsumeBack());
    EXPECT_EQ(input->BackAmount(), 0);
}

// Canvas views are screens like the others: whoever subscribed first, view or not, and asks
// for the token handles the press.
TEST_F(InputControllerFixture, BackPressesReachViewsAndOtherScreensInCreationOrder) {
    struct Case {
        const char* order;  // screens made one after the other: v view, h hidden view, p popup
        const char* handler;
    };
    for (const Case& c : {Case{"vp", "v0"}, Case{"pv", "p0"}, Case{"hpv", "p1"}, Case{"hvp", "v1"},
                          Case{"ppv", "p0"}}) {
        SCOPED_TRACE(c.order);
        std::vector<int> clicks(std::strlen(c.order), 0);
        std::vector<GameObject*> views;
        std::vector<std::uint64_t> popups;
        std::string handled;
        for (std::size_t i = 0; c.order[i]; ++i) {
            const std::string name = std::string(1, c.order[i]) + std::to_string(i);
            if (c.order[i] == 'p') {
                popups.push_back(input->onBack.Add([this, &handled, name] {
                    if (input->ConsumeBack()) handled += name;
                }));
            } else {
                View* view = ViewsTesting::MakeViewWithBack(name, c.order[i] == 'h', clicks[i]);
                views.push_back(&view->gameObject());
            }
        }
        Back(Now() + 1);
        Frames(3);
        for (std::size_t i = 0; i < clicks.size(); ++i)
            if (clicks[i] > 0) handled += std::string(1, c.order[i]) + std::to_string(i);
        EXPECT_EQ(handled, c.handler);
        EXPECT_FALSE(input->HasBackTokenLeft());
        for (GameObject* view : views) Destroy(view);
        for (std::uint64_t popup : popups) input->onBack.Remove(popup);
        Frame();
    }
}

// A view made before the service (in the first scene, before the global object) keeps its
// place ahead of the screens that subscribe to the service later.
TEST(InputControllerViews, AViewMadeBeforeTheServiceKeepsItsPlace) {
    Engine::Screen::SetFallbackSize(1280, 720);
    World world;
    int viewClicks = 0;
    View* view = ViewsTesting::MakeViewWithBack("Menu", false, viewClicks);
    auto* input = GameObject::Create("InputController")->AddComponent<Game::InputController>();
    int popupTakes = 0;
    input->onBack.Add([&] { popupTakes += input->ConsumeBack(); });
    const auto press = [&] {
        const std::int64_t frame = world.clock().frameCount + 1;
        InputSystem::Current().script().Key(frame, SDL_SCANCODE_ESCAPE, true).Key(frame + 1, SDL_SCANCODE_ESCAPE, false);
        for (int i = 0; i < 3; ++i) world.Step(1.0f / 16.0f);
    };
    press();
    EXPECT_EQ(viewClicks, 1);
    EXPECT_EQ(popupTakes, 0);
    view->InstantHide();
    press();
    EXPECT_EQ(viewClicks, 1);
    EXPECT_EQ(popupTakes, 1);

    // Without the service the views go back to hearing the hook's own presses.
    view->InstantShow();
    Destroy(&input->gameObject());
    world.Step(1.0f / 16.0f);
    Quellis::CanvasViews::ViewsBackInput::Current().Press();
    EXPECT_EQ(viewClicks, 2);
}

// ---- suspension keys ----

TEST_F(InputControllerFixture, SuspensionKeysCountOnceAndDieWithTheirHolder) {
    input->Stop("PhotoSetCompletedSequence");
    input->Stop("PhotoSetCompletedSequence");
    EXPECT_FALSE(input->IsActive());
    input->Resume("PhotoSetCompletedSequence");
    EXPECT_TRUE(input->IsActive());
    input->Resume("NeverStopped");
    EXPECT_TRUE(input->IsActive());

    GameObject* popup = GameObject::Create("LevelCompletedPopup");
    input->Stop("LevelCompletedPopup", *popup);
    input->Stop("Tutorial");
    EXPECT_EQ(input->StopKeys(), (std::vector<std::string>{"LevelCompletedPopup", "Tutorial"}));
    Destroy(popup);
    Frame();  // freed at the end of the frame
    EXPECT_EQ(input->StopKeys(), (std::vector<std::string>{"Tutorial"}));
    EXPECT_FALSE(input->IsActive());  // a key without a holder stays until resumed
    input->Resume("Tutorial");
    EXPECT_TRUE(input->IsActive());

    // The same key held again by a new holder is a new hold.
    GameObject* next = GameObject::Create("Next");
    input->Stop("LevelCompletedPopup", *next);
    EXPECT_FALSE(input->IsActive());
    DestroyImmediate(next);
    EXPECT_TRUE(input->IsActive());
}

// ---- pointer ----

TEST_F(InputControllerFixture, TouchGivesNoCursorMotionWithoutAPress) {
    script().MouseMove(2, {100, 100}).MouseMove(3, {130, 110});
    script().Finger(4, 0, TouchPhase::Down, {300, 300}).Finger(5, 0, TouchPhase::Move, {320, 290});
    Frames(3);
    EXPECT_EQ(input->CursorPosition(), (Vec2{130, 110}));
    EXPECT_EQ(input->CursorDelta(), (Vec2{}));  // moving, but nothing pressed
    Frames(2);
    EXPECT_TRUE(Near(input->CursorDelta(), {20, -10}));
    EXPECT_TRUE(input->IsPressing());
    EXPECT_TRUE(input->IsActuallyPressing());

    input->ForceControlScheme(Game::ControlScheme::MouseKeyboard);
    input->PlayerInput()->autoSwitch = false;
    script().Finger(Now() + 1, 0, TouchPhase::Up, {320, 290}).MouseMove(Now() + 2, {150, 120});
    Frames(2);
    EXPECT_EQ(input->CursorDelta(), (Vec2{20, 10}));  // without touch the motion always counts
}

TEST_F(InputControllerFixture, OverTheUiCountsHitsOffTheIgnoreLayerAndIsRememberedBriefly) {
    using namespace UiTest;
    EventSystem::Current();  // there from the start, as in the game: it hears every event
    Canvas* canvas = MakeCanvas();
    MakeBox("Button", canvas->transform(), {100, 100}, {80, 80});
    MakeBox("Glow", canvas->transform(), {400, 100}, {80, 80})->SetLayer(Game::InputController::kIgnoreRaycastLayer);
    Canvas::ForceUpdateCanvases();

    struct Step {
        Vec2 at;
        bool over;
        bool recently;
    };
    // 0.0625 s frames: 0.15 s after the last frame over the button, it is no longer recent.
    const Step steps[] = {
        {{100, 100}, true, true},   {{400, 100}, false, true},  {{700, 100}, false, true},
        {{700, 120}, false, false}, {{400, 110}, false, false},
    };
    for (const Step& s : steps) {
        script().Finger(Now() + 1, 0, TouchPhase::Down, s.at).Finger(Now() + 1, 0, TouchPhase::Up, s.at);
        Frame();
        SCOPED_TRACE(std::to_string(Now()));
        EXPECT_EQ(input->IsCursorOverUI(), s.over);
        EXPECT_EQ(input->WasCursorOverUIRecently(), s.recently);
    }
    ASSERT_EQ(input->LastPointerRaycastResults().size(), 1u);  // the glow, which does not count
    EXPECT_EQ(input->LastPointerRaycastResults()[0].layer, Game::InputController::kIgnoreRaycastLayer);

    // Without touch the event system's own answer is used (its mouse is over the glow).
    input->ForceControlScheme(Game::ControlScheme::MouseKeyboard);
    script().MouseMove(Now() + 1, {400, 100});
    Frame();
    EXPECT_TRUE(input->IsCursorOverUI());
}

class CountingCursor : public Game::WorldCursor {
public:
    int moves = 0, clamps = 0;
    void Move() override {
        ++moves;
        transform().SetPosition({3, 4, 0});
    }
    void Clamp() override { ++clamps; }
};

TEST_F(InputControllerFixture, TheWorldCursorFollowsEveryPointerUpdate) {
    GameObject* cam = GameObject::Create("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetOrthographicSize(5);
    script().MouseMove(1, {640 + 128, 360});
    Frame();
    EXPECT_NEAR(input->CursorWorldPosition().x, 128.0f / 72.0f, 1e-4f);  // through the camera, without a cursor
    EXPECT_NEAR(input->CursorWorldPosition().y, 0.0f, 1e-4f);

    auto* cursor = GameObject::Create("Cursor")->AddComponent<CountingCursor>();
    input->cursorController = cursor;
    input->UpdateCursor();
    Frame();
    EXPECT_EQ(cursor->moves, 2);
    EXPECT_EQ(cursor->clamps, 2);
    EXPECT_EQ(input->CursorWorldPosition(), (Vec2{3, 4}));
}

TEST_F(InputControllerFixture, CameraMovementFollowsItsActionAndStopsAtZero) {
    script().Key(2, SDL_SCANCODE_D, true).Key(3, SDL_SCANCODE_D, false);
    Frames(2);
    EXPECT_EQ(input->CameraMovementVector(), (Vec2{1, 0}));
    Frame();
    EXPECT_EQ(input->CameraMovementVector(), (Vec2{}));
}

// ---- named actions ----

TEST_F(InputControllerFixture, NamedActionCallbacksComeAndGo) {
    int toggles = 0, raw = 0, owned = 0;
    const std::uint64_t id = input->AddOnPerformedCallback("Pause", [&] { ++toggles; });
    const Game::ActionCallbackId rawId =
        input->AddOnPerformedCallback("Pause", [&](const InputActionContext& c) { raw += c.ReadFloat() > 0; });
    GameObject* settings = GameObject::Create("SettingsToggle");
    input->AddOnPerformedCallback(
        "Pause", [&] { ++owned; }, settings);
    const auto pause = [this] {
        script().Key(Now() + 1, SDL_SCANCODE_F10, true).Key(Now() + 2, SDL_SCANCODE_F10, false);
        Frames(2);
    };
    pause();
    EXPECT_EQ(std::tie(toggles, raw, owned), std::make_tuple(1, 1, 1));
    DestroyImmediate(settings);
    input->RemoveOnPerformedCallback("Pause", id);
    input->RemoveOnPerformedCallback("Pause", rawId);
    pause();
    EXPECT_EQ(std::tie(toggles, raw, owned), std::make_tuple(1, 1, 1));

    LogCapture capture;
    EXPECT_EQ(input->AddOnPerformedCallback("Jump", [&] { ++toggles; }), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Jump"));
    input->Init(nullptr);  // without a player input nothing attaches
    EXPECT_EQ(input->AddOnPerformedCallback("Pause", [&] { ++toggles; }), 0u);
    EXPECT_EQ(input->GetCurrentControlSchemeString(), "");
}

// ---- schemes ----

TEST_F(InputControllerFixture, EveryControlsChangeComesBackAsTouch) {
    std::vector<Game::ControlScheme> heard;
    input->onControlSchemeChanged.Add([&](Game::ControlScheme s) { heard.push_back(s); });
    EXPECT_EQ(input->CurrentControlScheme(), Game::ControlScheme::MobileTouch);
    EXPECT_TRUE(input->IsUsingTouch());
    EXPECT_FALSE(input->IsUsingGamepad());
    script().ConnectGamepad(1, 0, GamepadLayout::Switch).PadButton(1, 0, GamepadButton::North, true);
    Frame();
    EXPECT_EQ(input->GetCurrentControlSchemeString(), InputSchemes::kSwitchGamepad);
    EXPECT_EQ(heard, (std::vector<Game::ControlScheme>{Game::ControlScheme::MobileTouch}));
    EXPECT_EQ(input->CurrentControlScheme(), Game::ControlScheme::MobileTouch);
    EXPECT_EQ(Game::InputController::GetCurrentControlScheme(), Game::ControlScheme::MobileTouch);

    struct Case {
        const char* text;
        Game::ControlScheme scheme;
    };
    for (const Case& c :
         {Case{"", Game::ControlScheme::GenericGamepad}, Case{"xbox gamepad", Game::ControlScheme::GenericGamepad},
          Case{"keyboard&mouse", Game::ControlScheme::MouseKeyboard},
          Case{"gamepad+keyboard", Game::ControlScheme::GenericGamepad},
          Case{"Keyboard", Game::ControlScheme::GenericGamepad},  // case matters
          Case{"touch", Game::ControlScheme::GenericGamepad}})
        EXPECT_EQ(Game::InputController::FromStringToControlScheme(c.text), c.scheme) << c.text;
}

}  // namespace
