// Toggles, sliders, scroll bars and scroll views driven through the event system.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Checks that pointer, wheel and key input, sent through the event system, ends in the right
// control values, announcements and screen positions. Each test builds its controls under the
// fixture's canvas, or in a world of its own, with a helper that also forces a layout, so
// positions are valid before any input arrives. Input goes to screen points worked out from the
// boxes' sizes. Values are mostly read straight after the input, while effects that need a step,
// such as a group starting or a view springing back, are read after Frame().
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { canvas_ = MakeCanvas(); }
    // Advances the world by one step, a sixtieth of a second unless told otherwise. Forcing a
    // layout alone does not start a toggle group or run a spring, so tests call this before
    // checking such effects.
    void Frame(float dt = 1.0f / 60.0f) { world_.Step(dt); }

    World world_;
    Canvas* canvas_ = nullptr;
};

// ---- toggles ----

struct ToggleRig {
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    // Centres of the toggles, index for index with toggles, used as the points to click.
    std::vector<Vec2> at;
    std::vector<std::string> changes;  // "index:on/off"
};

// Builds three toggles in one group and fills the rig. The listeners keep a reference to the rig,
// so it must stay in place for as long as the toggles can announce changes.
void MakeToggles(Canvas& canvas, ToggleRig& rig, bool allowSwitchOff) {
    GameObject* box = MakeBox("Group", canvas.transform(), {640, 360}, {600, 100}, false);
    rig.group = box->AddComponent<ToggleGroup>();
    rig.group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
        // The centres land at x 440, 640 and 840. With boxes 80 wide, neighbours are 120 apart
        // edge to edge, so a click hits one toggle only.
        const Vec2 at{440.0f + 200.0f * static_cast<float>(i), 360};
        GameObject* go = MakeBox("Toggle", canvas.transform(), at, {80, 80});
        GameObject* check = MakeBox("Check", go->transform(), {0, 0}, {40, 40});
        Toggle* t = go->AddComponent<Toggle>();
        t->graphic = check->GetComponent<Image>();
        // The toggle joins the group before its listener is added, so anything it announces on
        // joining stays out of rig.changes.
        t->SetGroup(rig.group);
        // The index is captured by value because i changes with the loop, while the rig is
        // captured by reference so that the tests see the entries.
        t->onValueChanged.Add([&rig, i](bool on) { rig.changes.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
        rig.toggles.push_back(t);
        rig.at.push_back(at);
    }
    // Resolves the rectangles now, since the pointer can only hit boxes that have been laid out.
    Canvas::ForceUpdateCanvases();
}

// Collects the values in index order, so one comparison checks the whole group and a failure shows
// all three.
std::vector<bool> States(const ToggleRig& rig) {
    std::vector<bool> out;
    for (Toggle* t : rig.toggles) out.push_back(t->isOn());
    return out;
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    ToggleRig rig;
    MakeToggles(*canvas_, rig, false);
    Frame();  // the group starts: with none on, the first goes on
    EXPECT_EQ(States(rig), (std::vector<bool>{true, false, false}));

    // The first toggle went on when the group started, so the record is emptied to leave just the
    // effects of the click.
    rig.changes.clear();
    Click(rig.at[2]);
    EXPECT_EQ(States(rig), (std::vector<bool>{false, false, true}));
    // The order matters: the toggle losing its place is announced before the one taking it.
    EXPECT_EQ(rig.changes, (std::vector<std::string>{"0:off", "2:on"}));
    EXPECT_TRUE(rig.toggles[2]->graphic->enabled());
    EXPECT_FALSE(rig.toggles[0]->graphic->enabled()) << "the check mark follows the value";

    rig.changes.clear();
    Click(rig.at[2]);
    EXPECT_EQ(States(rig), (std::vector<bool>{false, false, true})) << "the last one on cannot be switched off";
    EXPECT_TRUE(rig.changes.empty()) << "and nothing changed, so nothing is announced";

    // Setting silently still obeys the group. Toggle 1 goes on, toggle 2 goes off, and neither is
    // announced.
    rig.toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(rig), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(rig.changes.empty());
    // An assertion rather than an expectation, because the next line indexes the result.
    ASSERT_EQ(rig.group->ActiveToggles().size(), 1u);
    EXPECT_EQ(rig.group->ActiveToggles()[0], rig.toggles[1]);

    // The rule that one stays on binds clicks, not this call: it clears the group even though
    // allowSwitchOff is false.
    rig.group->SetAllTogglesOff();
    EXPECT_FALSE(rig.group->AnyTogglesOn());
}

TEST_F(ControlsTest, ToggleGroupThatAllowsSwitchOff) {
    ToggleRig rig;
    MakeToggles(*canvas_, rig, true);
    Frame();
    EXPECT_FALSE(rig.group->AnyTogglesOn()) << "no toggle is forced on";
    Click(rig.at[1]);
    Click(rig.at[0]);
    EXPECT_EQ(States(rig), (std::vector<bool>{true, false, false}));
    // Return goes to the selected object, so toggle 0 must hold the selection before the key is
    // pressed.
    rig.toggles[0]->Select();
    Press(SDLK_RETURN);
    EXPECT_EQ(States(rig), (std::vector<bool>{false, false, false})) << "submit flips it off";
    // The whole history of the test: the first click gives 1:on, the second gives 1:off then 0:on,
    // and Return gives 0:off. The start added nothing.
    EXPECT_EQ(rig.changes, (std::vector<std::string>{"1:on", "1:off", "0:on", "0:off"}));
}

// ---- sliders ----

// A 200-unit track centred at (640, 360): x 540..740.
Slider* MakeSlider(Canvas& canvas, Slider::Direction dir = Slider::Direction::LeftToRight) {
    GameObject* go = MakeBox("Slider", canvas.transform(), {640, 360}, {200, 20}, false);
    Slider* s = go->AddComponent<Slider>();
    s->direction = dir;
    GameObject* fillArea = MakeBox("Fill Area", go->transform(), {0, 0}, {0, 0}, false);
    // Anchors on opposite corners with no extra size stretch the area over the whole slider, so
    // the handle's travel is the full 200 units.
    fillArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    GameObject* fill = MakeBox("Fill", fillArea->transform(), {0, 0}, {0, 0});
    GameObject* handleArea = MakeBox("Handle Area", go->transform(), {0, 0}, {0, 0}, false);
    handleArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    // The handle is 20 wide and its centre runs from 540 to 740, so at either end half of it hangs
    // over the track.
    GameObject* handle = MakeBox("Handle", handleArea->transform(), {0, 0}, {20, 0});
    s->targetGraphic = handle->GetComponent<Image>();
    s->fillRect = fill->GetComponent<RectTransform>();
    s->handleRect = handle->GetComponent<RectTransform>();
    go->AddComponent<Image>();  // the track catches the pointer
    Canvas::ForceUpdateCanvases();
    return s;
}

// Position on the track becomes a value by (x - 540) / 200 x 10. So 590 gives 2.5 and 700 gives 8,
// while 592 gives 2.6 and 707 gives 8.35, which round to 3 and 8. Right to left uses one minus the
// fraction: 590 gives 7.5 and 700 gives 2.
TEST_F(ControlsTest, SliderFollowsThePointer) {
    struct Case {
        const char* name;
        bool whole;
        Slider::Direction dir;
        float pressX, dragX;
        float afterPress, afterDrag;
    };
    const std::vector<Case> cases = {
        {"fractions", false, Slider::Direction::LeftToRight, 590, 700, 2.5f, 8.0f},
        {"whole numbers round", true, Slider::Direction::LeftToRight, 592, 707, 3, 8},
        {"past the end clamps", false, Slider::Direction::LeftToRight, 740, 900, 10, 10},
        {"right to left", false, Slider::Direction::RightToLeft, 590, 700, 7.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each case keeps a slider from an earlier case, lying at the same place, from
        // catching the pointer.
        World world;
        Slider* s = MakeSlider(*MakeCanvas(), c.dir);
        s->minValue = 0;
        s->maxValue = 10;
        s->wholeNumbers = c.whole;
        std::vector<float> seen;
        s->onValueChanged.Add([&](float v) { seen.push_back(v); });
        MouseMove({c.pressX, 360});
        MouseButton({c.pressX, 360}, true);
        EXPECT_NEAR(s->value(), c.afterPress, 1e-4f);
        MouseMove({c.dragX, 365});  // a small drag moves at once: no threshold for sliders
        EXPECT_NEAR(s->value(), c.afterDrag, 1e-4f);
        MouseButton({c.dragX, 365}, false);
        if (c.whole) {
            // Checks the values announced along the way too, so a fraction cannot slip out between
            // press and release.
            for (float v : seen) EXPECT_EQ(v, std::round(v));
        }
        // The handle sits at the value along the track.
        Canvas::ForceUpdateCanvases();
        const float n = s->normalizedValue();
        const float handleX = s->handleRect->WorldRect().Center().x;
        // Worked back from the value: 8 from the left gives 540 + 160 = 700, and 2 from the right
        // gives 740 - 40 = 700, both under the released pointer.
        const float expectedX = c.dir == Slider::Direction::RightToLeft ? 740 - 200 * n : 540 + 200 * n;
        EXPECT_NEAR(handleX, expectedX, 0.5f);
    }
}

TEST_F(ControlsTest, SliderStepsFromKeysAndGrabsItsHandleWithoutJumping) {
    Slider* s = MakeSlider(*canvas_);
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->SetValue(5);
    Canvas::ForceUpdateCanvases();
    s->Select();
    Press(SDLK_RIGHT);
    Press(SDLK_RIGHT);
    EXPECT_EQ(s->value(), 7);
    Press(SDLK_LEFT);
    EXPECT_EQ(s->value(), 6);
    // Moves the handle to its place for value 6, 540 + 200 x 0.6 = 660, before the pointer reaches
    // for it.
    Canvas::ForceUpdateCanvases();

    // Grab the handle 8 units right of its centre (660 + 8): the value stays.
    MouseMove({668, 360});
    MouseButton({668, 360}, true);
    EXPECT_EQ(s->value(), 6);
    MouseMove({688, 360});
    // The pointer moved 20 units, and 20 / 200 x 10 is one whole step, so 6 becomes 7.
    EXPECT_EQ(s->value(), 7);
    MouseButton({688, 360}, false);

    // Made just before the bad call, so the error it finds comes from that call and not from the
    // setup.
    LogCapture log;
    // Comparisons with NaN are false, so limits alone do not stop it. It has to be refused
    // outright, leaving the last good value of 7 and an error in the log.
    s->SetValue(std::nanf(""));
    EXPECT_EQ(s->value(), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Slider"));
}

// ---- scroll views ----

// A 200x200 viewport at the screen centre (x 540..740, y 260..460) over a 200x600 column
// pinned to the viewport's top, with a button in the column's first row and a scroll bar.
struct ScrollRig {
    ScrollRect* scroll;
    RectTransform* content;
    Scrollbar* bar;
    int clicks = 0;
};

// Builds the view, its column and its scroll bar, then fills the rig. The button's listener holds
// a reference to the rig, so the caller must keep that same object alive while it clicks.
void MakeScrollView(Canvas& canvas, ScrollRig& rig, ScrollRect::MovementType movement) {
    GameObject* view = MakeBox("Scroll View", canvas.transform(), {640, 360}, {200, 200});
    ScrollRect* sr = view->AddComponent<ScrollRect>();
    GameObject* content = MakeBox("Content", view->transform(), {0, 0}, {200, 600}, false);
    RectTransform* crt = content->GetComponent<RectTransform>();
    // With anchor and pivot both at the top centre, the anchored y is 0 when the column's top
    // meets the viewport's top. It grows to 600 - 200 = 400 when the column's bottom is reached,
    // and the tests read scroll positions from this number.
    crt->SetAnchors({0.5f, 1}, {0.5f, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetAnchoredPosition({0, 0});
    GameObject* row = MakeBox("Row", content->transform(), {0, 0}, {180, 60});
    RectTransform* rrt = row->GetComponent<RectTransform>();
    rrt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rrt->SetAnchoredPosition({0, -40});  // centre 40 below the top: screen y 420
    row->AddComponent<Button>()->onClick.Add([&rig] { ++rig.clicks; });

    // Spans x 750 to 770, clear of the viewport's right edge at 740, so the two do not compete for
    // the pointer.
    GameObject* barGo = MakeBox("Scrollbar", canvas.transform(), {760, 360}, {20, 200});
    GameObject* area = MakeBox("Sliding Area", barGo->transform(), {0, 0}, {0, 0}, false);
    area->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    GameObject* handle = MakeBox("Handle", area->transform(), {0, 0}, {0, 0});
    Scrollbar* bar = barGo->AddComponent<Scrollbar>();
    // Bottom to top makes a bar value of 1 mean the top, the same sense as the view's vertical
    // normalized position.
    bar->direction = Scrollbar::Direction::BottomToTop;
    bar->handleRect = handle->GetComponent<RectTransform>();

    sr->content = crt;
    sr->horizontal = false;
    sr->movementType = movement;
    // Without inertia the content stays where a drag leaves it, which lets the tests expect exact
    // positions.
    sr->inertia = false;
    sr->verticalScrollbar = bar;
    sr->SetEnabled(false);  // re-enable so it hears the scroll bar set just now
    sr->SetEnabled(true);
    Canvas::ForceUpdateCanvases();
    // Assigned in place, so the reference held by the click listener still leads to this rig and
    // its count starts at 0.
    rig = {sr, crt, bar, 0};
}

TEST_F(ControlsTest, ScrollViewDragsAndStopsAtItsEnds) {
    ScrollRig rig;
    MakeScrollView(*canvas_, rig, ScrollRect::MovementType::Clamped);
    int& clicks = rig.clicks;
    Frame();
    EXPECT_NEAR(rig.scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";
    // The handle's share of the bar is the visible share of the column, 200 of 600.
    EXPECT_NEAR(rig.bar->size(), 200.0f / 600.0f, 1e-3f);
    EXPECT_NEAR(rig.bar->value(), 1, 1e-4f);

    // Pressing the row's button and dragging scrolls and does not click.
    Drag({640, 420}, {640, 520});
    EXPECT_EQ(clicks, 0);
    // The content follows the pointer one to one: 100 up, with y growing upwards, shows what lies
    // further down.
    EXPECT_NEAR(rig.content->anchoredPosition().y, 100, 0.5f);
    Frame();
    // 100 of the 400 units of travel are used, and the top counts as 1, so 1 - 100 / 400 = 0.75.
    EXPECT_NEAR(rig.scroll->verticalNormalizedPosition(), 0.75f, 1e-3f);
    EXPECT_NEAR(rig.bar->value(), 0.75f, 1e-3f);

    // From 100, another 600 would reach 700. The limit is 400, where the column's last row meets
    // the viewport's lower edge.
    Drag({640, 300}, {640, 900}, 6);
    EXPECT_NEAR(rig.content->anchoredPosition().y, 400, 0.5f) << "clamped at the bottom end";
    Drag({640, 400}, {640, -500}, 6);
    EXPECT_NEAR(rig.content->anchoredPosition().y, 0, 0.5f) << "and at the top end";

    // A tap on the row still clicks.
    Click({640, 420});
    // The view is back at the top, so the row lies at y 420 again. The count of 1 comes from this
    // tap alone, as none of the drags added to it.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ElasticScrollViewSpringsBack) {
    ScrollRig rig;
    MakeScrollView(*canvas_, rig, ScrollRect::MovementType::Elastic);
    Frame();
    MouseMove({640, 400});
    MouseButton({640, 400}, true);
    MouseMove({640, 300});  // pull down past the top by 100
    const float pulled = rig.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    // With full following, the content would be at -100. It has to lag behind the pointer but
    // still move.
    EXPECT_GT(pulled, -100) << "pulling past the end is damped";
    MouseButton({640, 300}, false);
    // The spring works over time after the release, so one second of frames is given for it to
    // settle.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(rig.content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ControlsTest, WheelAndScrollbarMoveTheContent) {
    ScrollRig rig;
    MakeScrollView(*canvas_, rig, ScrollRect::MovementType::Clamped);
    std::vector<Vec2> values;
    rig.scroll->onValueChanged.Add([&](Vec2 v) { values.push_back(v); });
    Frame();
    MouseMove({640, 360});
    Wheel(-2);  // two notches towards the user: further down the list
    // Two notches move 80 units, so one notch is worth 40.
    EXPECT_NEAR(rig.content->anchoredPosition().y, 80, 0.5f);
    // Five notches would go back 200 units, but only 80 are left, so the view stops at 0.
    Wheel(5);
    EXPECT_NEAR(rig.content->anchoredPosition().y, 0, 0.5f) << "clamped at the top";
    Frame();

    // The bar drives the content at once, with no frame in between. Value 0 is the bottom, so y is
    // 400.
    rig.bar->SetValue(0);
    EXPECT_NEAR(rig.content->anchoredPosition().y, 400, 0.5f);
    rig.scroll->SetNormalizedPosition({0, 0.5f});
    // Half way through the travel: 400 x (1 - 0.5) = 200.
    EXPECT_NEAR(rig.content->anchoredPosition().y, 200, 0.5f);
    Frame();
    // Guards the call to back(), which is undefined on an empty vector.
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 0.5f, 1e-3f);
    EXPECT_NEAR(rig.bar->value(), 0.5f, 1e-3f);
}

}  // namespace
