// The pointer picture on a stepped clock (frames of 1/16 s, so the 0.5 s hand delay is 8
// frames exactly): what the grab controller's state and the draggable windows under a scripted
// mouse make the cursor view show, and how the view switches itself off with touch.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/world/CursorFixture.h"
#include "world/ui/DraggableWindow.h"

namespace CursorTest {
namespace {

// The crate stands at its pivot; the point on it is the middle of its grab box.
constexpr Vec2 kCrateAt{2, -1};
constexpr Vec2 kOnCrate{2, -0.5f};
// The offset from the press is 0.2 and 0.1 units, or 14.4 and 7.2 pixels at 72 pixels a unit.
constexpr Vec2 kBesideCrate{2.2f, -0.4f};  // still on it, a drag away from the press
constexpr Vec2 kGround{-4, -2};

enum class Act { None, Move, Down, Up };
// One input and the state expected right after its frame. The rows of a timeline must be in rising
// frame order, since the clock only runs forward. With Act::None the point is ignored and the
// frames simply pass.
struct Row {
    int frame;  // after the scene's first frame
    Act act;
    Vec2 at;
    CursorViewType expected;
    float alpha;
    const char* why;
};

// The name becomes part of the gtest test name, so it must be unique and hold only letters, digits
// and underscores.
struct Timeline {
    const char* name;
    bool grabbingActive;
    std::vector<Row> rows;
};
// gtest finds this by argument-dependent lookup, so it has to stay in Timeline's namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Timeline& t, std::ostream* os) { *os << t.name; }

// The rows sit on both sides of each limit. Focus from frame 2 is exactly 0.5 s old at frame 10
// and shows the hand at 11; focus from 30 does the same at 38 and 39. After the release at 16 the
// crate cannot be focused for 8 frames, until 24, so the return at 30 is clear of that pause and
// measures the focus delay alone.
const Timeline kTimelines[] = {
    {"HoverThenCarry",
     true,
     {
         {1, Act::Move, kGround, CursorViewType::Pointing, 1, "nothing under the pointer"},
         {2, Act::Move, kOnCrate, CursorViewType::Pointing, 1, "focus starts"},
         {9, Act::None, {}, CursorViewType::Pointing, 1, "7 frames of focus"},
         {10, Act::None, {}, CursorViewType::Pointing, 1, "0.5 s exactly is not more than 0.5 s"},
         {11, Act::None, {}, CursorViewType::GrabOpen, 1, "the first frame after 0.5 s"},
         {12, Act::Down, kOnCrate, CursorViewType::GrabClose, 1, "picked up after a long focus"},
         {13, Act::Move, kBesideCrate, CursorViewType::GrabClose, 0.4f, "dragged: the picture fades"},
         {16, Act::Up, kBesideCrate, CursorViewType::Pointing, 1, "put down: it cannot be focused for 0.5 s"},
         {17, Act::Move, kGround, CursorViewType::Pointing, 1, "away"},
         {30, Act::Move, kOnCrate, CursorViewType::Pointing, 1, "focus starts again"},
         {38, Act::None, {}, CursorViewType::Pointing, 1, "the new focus counts from its own start"},
         {39, Act::None, {}, CursorViewType::GrabOpen, 1, "open hand again"},
         {40, Act::Move, kGround, CursorViewType::Pointing, 1, "focus lost"},
     }},
    {"QuickPickUp",
     true,
     {
         {2, Act::Move, kOnCrate, CursorViewType::Pointing, 1, "focus starts"},
         {5, Act::Down, kOnCrate, CursorViewType::Pointing, 1, "carried, but focused only 0.1875 s"},
         {10, Act::None, {}, CursorViewType::Pointing, 1, "0.5 s since the focus started"},
         {11, Act::None, {}, CursorViewType::GrabClose, 1, "carried and the focus is old enough"},
         {12, Act::Move, kBesideCrate, CursorViewType::GrabClose, 0.4f, "dragged"},
         {14, Act::Up, kBesideCrate, CursorViewType::Pointing, 1, "put down"},
     }},
    {"GrabbingSwitchedOff",
     false,
     {
         {2, Act::Move, kOnCrate, CursorViewType::Pointing, 1, "hovering"},
         {20, Act::None, {}, CursorViewType::Pointing, 1, "no hand while grabbing is off"},
     }},
};

// WithParamInterface is used in place of TestWithParam because CursorFixture already brings the
// gtest Test base, and a second one would make it ambiguous.
class CursorPictureTimeline : public CursorFixture, public ::testing::WithParamInterface<Timeline> {};

TEST_P(CursorPictureTimeline, PictureAndAlphaFollowTheGrabState) {
    const Timeline& t = GetParam();
    Place("Crate", "Crate", kCrateAt);
    grabber->SetActive(t.grabbingActive);
    StartWith(Device::Mouse);
    // Taken after StartWith has run its own frame, so a row's frame 1 is the next frame to be
    // stepped.
    const std::int64_t start = Now();
    EXPECT_TRUE(view->isActiveAndEnabled());
    EXPECT_FALSE(Engine::SystemCursor::IsVisible()) << "the drawn picture replaces the system pointer";

    for (const Row& row : t.rows) {
        const std::int64_t frame = start + row.frame;
        // The input is put into the script before RunTo, because it has to be there when its frame
        // is played.
        switch (row.act) {
            case Act::Move: MoveTo(frame, row.at); break;
            case Act::Down: Down(frame, row.at); break;
            case Act::Up: Up(frame, row.at); break;
            case Act::None: break;
        }
        // Also steps through the frames between rows: from row 2 to row 9 of the first timeline,
        // seven frames pass without new input.
        RunTo(frame);
        SCOPED_TRACE(std::string("frame ") + std::to_string(row.frame) + ": " + row.why);
        // Comparing names makes a failure print "GrabOpen" where a bare enum would give a number.
        // The checks are not fatal, so the later rows still run.
        EXPECT_STREQ(Name(view->CurrentType()), Name(row.expected));
        EXPECT_FLOAT_EQ(Alpha(), row.alpha);
        EXPECT_FALSE(input->IsCursorOverUI()) << "the picture under the pointer is not UI";
    }
}

INSTANTIATE_TEST_SUITE_P(Cursor, CursorPictureTimeline, ::testing::ValuesIn(kTimelines),
                         [](const auto& info) { return std::string(info.param.name); });

// A window the player can drag, on a screen-covering canvas, 300 pixels square around the
// screen's left third.
class CursorOverWindows : public CursorFixture {
protected:
    // At 300 pixels square the window covers x from 170 to 470 and y from 210 to 510, which leaves
    // kOffWindow well outside.
    static constexpr Vec2 kWindowCentre{320, 360};
    static constexpr Vec2 kOffWindow{1100, 100};
    Game::DraggableWindow* MakeWindow() {
        Engine::Canvas* canvas = UiTest::MakeCanvas(10, "Windows");
        return UiTest::MakeBox("Window", canvas->transform(), kWindowCentre, {300, 300})
            ->AddComponent<Game::DraggableWindow>();
    }
    // Takes screen pixels, unlike MoveTo, which these tests give world points. It plans the motion
    // for the next frame and plays that frame, so the view can be checked directly after the call.
    void MouseAt(Vec2 screen) {
        script().MouseMove(Now() + 1, screen);
        Frame();
    }
    void Button(Vec2 screen, bool down) {
        script().MouseButton(Now() + 1, screen, down);
        Frame();
    }
};

TEST_F(CursorOverWindows, AWindowUnderThePointerShowsAHandThatClosesWhileHeld) {
    StartWith(Device::Mouse);
    Game::DraggableWindow* window = MakeWindow();
    struct Step {
        const char* what;
        std::function<void()> act;
        CursorViewType expected;
    };
    // Each step starts from the state the one before it left, so the order matters. The drag moves
    // the pointer by 20 and 10 pixels; a window that moved along covers x from 190 to 490 and y
    // from 220 to 520, so the old centre used in the last step still lies on it.
    const std::vector<Step> steps = {
        {"off the window", [&] { MouseAt(kOffWindow); }, CursorViewType::Pointing},
        {"over the window: no delay", [&] { MouseAt(kWindowCentre); }, CursorViewType::GrabOpen},
        {"pressed", [&] { Button(kWindowCentre, true); }, CursorViewType::GrabClose},
        {"dragged", [&] { MouseAt(kWindowCentre + Vec2{20, 10}); }, CursorViewType::GrabClose},
        {"let go", [&] { Button(kWindowCentre + Vec2{20, 10}, false); }, CursorViewType::GrabOpen},
        {"left", [&] { MouseAt(kOffWindow); }, CursorViewType::Pointing},
        {"back over it", [&] { MouseAt(kWindowCentre); }, CursorViewType::GrabOpen},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_STREQ(Name(view->CurrentType()), Name(s.expected)) << s.what;
    }
    // The pointer entered the window twice, so a count of one shows that leaving it removed the
    // first registration.
    EXPECT_EQ(view->CanvasDraggableElementCount(), 1);

    // The window goes away under the pointer: its registration goes with it.
    Engine::Destroy(&window->gameObject());
    // The checks wait two frames, so the test does not demand that the picture changes in the very
    // frame of the destruction.
    Frames(2);
    EXPECT_EQ(view->CanvasDraggableElementCount(), 0);
    EXPECT_EQ(view->CurrentType(), CursorViewType::Pointing);
}

TEST_F(CursorOverWindows, WithoutAGrabControllerTheWindowsAloneDecide) {
    // Done before StartWith creates the view, so there is no grab controller at any time in the
    // view's life. The fixture's grabber pointer must not be used after this.
    Engine::DestroyImmediate(&grabber->gameObject());
    StartWith(Device::Mouse);
    MakeWindow();
    MouseAt(kOffWindow);
    EXPECT_EQ(view->CurrentType(), CursorViewType::Pointing);
    MouseAt(kWindowCentre);
    EXPECT_EQ(view->CurrentType(), CursorViewType::GrabOpen);
    Button(kWindowCentre, true);
    EXPECT_EQ(view->CurrentType(), CursorViewType::GrabClose);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "no item is dragged";
}

TEST_F(CursorOverWindows, AnItemRuleWinsOverAWindowRegisteredAtTheSameTime) {
    // Registered by hand (a window whose exit never came): the held item still decides.
    Place("Crate", "Crate", kCrateAt);
    StartWith(Device::Mouse);
    Game::DraggableWindow* window = MakeWindow();
    // The pointer still rests at 640, 360, where StartWith put it, and the window's right edge is
    // at 470. The open hand below can therefore come only from this call.
    view->AddCanvasDraggableElement(*window);
    Frame();
    EXPECT_EQ(view->CurrentType(), CursorViewType::GrabOpen) << "a window under the pointer";
    // Three inputs are planned for three successive frames and then played by a single RunTo. When
    // the picture is checked, the crate has been under the pointer for just 2 frames, or 0.125 s,
    // so the closed hand of a drag does not depend on the 0.5 s focus.
    const std::int64_t at = Now() + 1;
    MoveTo(at, kOnCrate);
    Down(at + 1, kOnCrate);
    MoveTo(at + 2, kBesideCrate);
    RunTo(at + 2);
    ASSERT_TRUE(grabber->IsDragging());
    EXPECT_EQ(view->CurrentType(), CursorViewType::GrabClose);
    EXPECT_FLOAT_EQ(Alpha(), 0.4f);
    // Two registrations of one window need two removals.
    view->AddCanvasDraggableElement(*window);
    view->RemoveCanvasDraggableElement(*window);
    // One registration was left from before the drag and the second add made two, so one removal
    // leaves one. Equal entries are counted, not merged, and a removal takes out a single entry.
    EXPECT_EQ(view->CanvasDraggableElementCount(), 1);
    view->RemoveCanvasDraggableElement(*window);
    view->RemoveCanvasDraggableElement(*window);  // nothing left to remove
    EXPECT_EQ(view->CanvasDraggableElementCount(), 0);
}

TEST_F(CursorFixture, EachPictureSitsOnThePointerByItsHotSpotAndARepeatChangesNothing) {
    StartWith(Device::Mouse);
    Engine::RectTransform* rect = PictureRect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(view->CurrentType(), CursorViewType::Pointing) << "the arrow from the start";
    EXPECT_EQ(rect->pivot(), kPointingPivot);

    // Starts with GrabOpen because the arrow is already shown, and setting the type that is shown
    // changes nothing.
    const struct {
        CursorViewType type;
        Vec2 pivot;
    } cases[] = {{CursorViewType::GrabOpen, kOpenPivot},
                 {CursorViewType::GrabClose, kClosePivot},
                 {CursorViewType::Pointing, kPointingPivot}};
    for (const auto& c : cases) {
        // No frame is stepped between Set and the checks, so the view's own choice for the frame
        // cannot replace the type set here.
        view->Set(c.type);
        EXPECT_EQ(rect->pivot(), c.pivot) << Name(c.type);
        // Relies on Pictures() listing its entries in the order of the enum with Pointing as 1:
        // GrabClose is 3 and reads entry 2.
        EXPECT_EQ(view->image->sprite(), view->cursorViewData[static_cast<std::size_t>(c.type) - 1].sprite);
        EXPECT_TRUE(view->image->enabled());
    }

    // The same picture again: the pivot is not recomputed.
    rect->SetPivot({0, 0});
    view->Set(CursorViewType::Pointing);
    // No picture has its hot spot at 0, 0, so a recomputed pivot would show up here as
    // kPointingPivot.
    EXPECT_EQ(rect->pivot(), Vec2(0, 0));

    // A type without a picture draws nothing (no white square).
    view->Set(CursorViewType::None);
    EXPECT_FALSE(view->image->enabled());
    view->Set(CursorViewType::GrabOpen);
    // Leaving None for a type with a picture has to switch the image on again, not just change its
    // sprite.
    EXPECT_TRUE(view->image->enabled());
}

// Only one frame passes between the motion and the checks, so a view that read the pointer before
// the input moved it would still be at the previous point and fail.
TEST_F(CursorFixture, TheViewFollowsThePointerOnTheScreenInItsLatePass) {
    StartWith(Device::Mouse);
    for (const Vec2 screen : {Vec2{100, 80}, Vec2{1200, 650}, Vec2{640, 360}}) {
        script().MouseMove(Now() + 1, screen);
        Frame();
        // Overlay canvases place their elements in screen pixels (through the canvas's scale).
        EXPECT_NEAR(view->transform().position().x, screen.x, 1e-3f);
        EXPECT_NEAR(view->transform().position().y, screen.y, 1e-3f);
        EXPECT_EQ(view->transform().position().z, 0);
        EXPECT_EQ(PictureRect()->anchoredPosition(), Vec2(0, 0)) << "the picture stays on the view's point";
    }
}

TEST_F(CursorFixture, TwoPicturesForOneTypeAreReportedAndTheFirstIsUsed) {
    auto pictures = Pictures();
    // Added last and with a hot spot that no other picture has, so the pivot checked below tells
    // which of the two was used.
    pictures.push_back({CursorViewType::Pointing, Picture({0.9f, 0.9f})});
    // Empties the captured log first, so the message found below can only come from StartWith.
    captured.Clear();
    StartWith(Device::Mouse, pictures);
    EXPECT_TRUE(captured.Contains("Two cursor pictures for the type Pointing"));
    EXPECT_EQ(PictureRect()->pivot(), kPointingPivot);
}

TEST_F(CursorFixture, WithTouchTheViewSwitchesItselfOffAndTheSystemPointerStays) {
    // Hidden beforehand, so that finding it visible after StartWith proves it was switched on and
    // not merely left as it was.
    Engine::SystemCursor::SetVisible(false);
    Place("Crate", "Crate", kCrateAt);
    StartWith(Device::Touch);
    EXPECT_TRUE(Engine::SystemCursor::IsVisible());
    EXPECT_FALSE(view->enabled());
    EXPECT_FALSE(view->canvas->enabled());
    EXPECT_FALSE(mask->gameObject().activeSelf()) << "no mask with touch";

    // A finger held on the crate past the hold: the view is not consulted any more.
    const std::int64_t at = Now() + 1;
    Down(at, kOnCrate);
    // Twelve frames are 0.75 s.
    RunTo(at + 12);
    ASSERT_TRUE(grabber->IsGrabbing());
    // The crate is held by now, which with the mouse would end in a closed hand. The type stays at
    // the arrow because the view is switched off.
    EXPECT_EQ(view->CurrentType(), CursorViewType::Pointing);
    // Only the world cursor works: it is under the finger.
    EXPECT_NEAR(CursorAt().x, kOnCrate.x, 1e-4f);
    EXPECT_NEAR(CursorAt().y, kOnCrate.y, 1e-4f);
    // Lifts the finger and lets three more frames pass, so the test does not end with the crate
    // still held.
    Up(at + 13, kOnCrate);
    RunTo(at + 16);
}

}  // namespace
}  // namespace CursorTest
