// The event system through HandleSdlEvent: what the pointer hits, the order of pointer
// events, exits when fingers lift or elements go away, and keyboard / gamepad navigation.
#include <gtest/gtest.h>

#include "engine/object/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Feeds mouse, finger, wheel, key and pad input to the event system and checks who hears what, and
// in which order. Recorder components write entries such as "A:enter" to the shared Heard() log,
// and the tests compare the log with a full expected sequence, so a missing, extra or swapped
// event fails. The log is shared, which is why it is cleared before each test and again between
// stages. A second fixture builds on this one with a small grid of buttons, for tests of
// selection, submitting and focus.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Heard().clear(); }
    void Frame() { world_.Step(1.0f / 60.0f); }

    World world_;
};

// Turns hits into names, keeping their order from front to back. A hit whose object is gone
// becomes "?", so it shows up in the comparison instead of being followed.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject ? h.gameObject->GetName() : "?");
    return out;
}

TEST_F(EventSystemTest, RaycastOrdersOverlayCanvasesBySortOrderThenDrawOrder) {
    Canvas* low = MakeCanvas(0, "low");
    Canvas* high = MakeCanvas(5, "high");
    const Vec2 p{400, 300};
    // Made first but sorted above: the canvas order decides, not creation.
    GameObject* top = MakeBox("top", high->transform(), p, {100, 100});
    // An arbitrary layer, set only to see that it is carried into the hit result.
    top->SetLayer(5);
    GameObject* back = MakeBox("back", low->transform(), p, {300, 300});
    GameObject* front = MakeBox("front", back->transform(), {0, 0}, {100, 100});  // child: drawn after
    GameObject* sibling = MakeBox("sibling", low->transform(), p, {50, 50});     // later sibling: after both
    // Largest of the boxes on the top canvas and last in it, so it would come first in the hits if
    // its raycast target were not switched off.
    GameObject* ghost = MakeBox("ghost", high->transform(), p, {400, 400});
    ghost->GetComponent<Image>()->SetRaycastTarget(false);
    (void)front;
    (void)sibling;
    Canvas::ForceUpdateCanvases();

    const auto hits = EventSystem::Current().RaycastAll(p);
    // The canvas with order 5 comes first. Within the low canvas, what is drawn last is hit first:
    // sibling, then the child front, then its parent back.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"top", "sibling", "front", "back"}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].layer, 5);
    EXPECT_EQ(hits[0].canvasOrder, 5);
    // Depth grows with draw order inside a canvas: sibling is drawn after front.
    EXPECT_GT(hits[1].depth, hits[2].depth);

    // 120 to the right is beyond top and front, which reach 50, and sibling, which reaches 25.
    // Only back, reaching 150, is left, as the ghost takes no hits.
    EXPECT_EQ(Names(EventSystem::Current().RaycastAll({p.x + 120, p.y})), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(EventSystem::Current().RaycastAll({10, 10}).empty());
}

TEST_F(EventSystemTest, PointerEventsComeInOrder) {
    struct Case {
        const char* name;
        Vec2 releaseAt;
        std::vector<std::string> expected;
    };
    // The boxes are 100 wide, so A spans x 250 to 350 and B 550 to 650. A release at 330 is still
    // on A.
    const Vec2 a{300, 300}, b{600, 300};
    // Two rules show here. A click comes after the up and before the end of the drag, and needs
    // the release to be on the element pressed. Once A is pressed, drag, up and end stay with A
    // even over B, which hears only the enter.
    const std::vector<Case> cases = {
        {"press, drag a little and release on the same element", {a.x + 30, a.y},
         {"A:enter", "A:down", "A:begin", "A:drag", "A:up", "A:click", "A:end"}},
        {"drag off onto another element: no click", b,
         {"A:enter", "A:down", "A:exit", "A:begin", "A:drag", "B:enter", "A:drag", "A:up", "A:end"}},
        {"a still press and release clicks without dragging", a, {"A:enter", "A:down", "A:up", "A:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // SetUp clears the log once for the whole test, so each case has to clear it again.
        Heard().clear();
        Canvas* canvas = MakeCanvas();
        MakeBox("A", canvas->transform(), a, {100, 100})->AddComponent<Recorder>();
        MakeBox("B", canvas->transform(), b, {100, 100})->AddComponent<Recorder>();
        Canvas::ForceUpdateCanvases();
        Drag(a, c.releaseAt);
        EXPECT_EQ(Heard(), c.expected);
    }
}

TEST_F(EventSystemTest, EnterAndExitReachParentsAndStopAtTheSharedOne) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeBox("Panel", canvas->transform(), {400, 300}, {300, 200});
    panel->AddComponent<Recorder>();
    // Child positions count from the panel's centre at (400, 300), so Left sits at x 320 and Right
    // at 480.
    MakeBox("Left", panel->transform(), {-80, 0}, {60, 60})->AddComponent<Recorder>();
    MakeBox("Right", panel->transform(), {80, 0}, {60, 60})->AddComponent<Recorder>();
    Canvas::ForceUpdateCanvases();

    MouseMove({320, 300});
    MouseMove({480, 300});
    MouseMove({50, 50});
    // The inner element hears enter and exit before its parent. Panel is shared by Left and Right,
    // so moving between them sends it nothing, and it hears one exit when the pointer leaves both.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Left:enter", "Panel:enter", "Left:exit", "Right:enter", "Right:exit",
                                                 "Panel:exit"}));
}

TEST_F(EventSystemTest, ExitWhenFingerLiftsOrElementGoesAway) {
    Canvas* canvas = MakeCanvas();
    GameObject* a = MakeBox("A", canvas->transform(), {300, 300}, {100, 100});
    a->AddComponent<Recorder>();
    GameObject* b = MakeBox("B", canvas->transform(), {600, 300}, {100, 100});
    b->AddComponent<Recorder>();
    Canvas::ForceUpdateCanvases();
    EventSystem& es = EventSystem::Current();

    // The 7 is SDL's id for the finger. The event system hands out its own pointer numbers, and
    // the first finger down becomes 0.
    Finger(SDL_FINGERDOWN, 7, {300, 300});
    EXPECT_TRUE(es.IsPointerOverGameObject(0)) << "the first finger is pointer 0";
    Finger(SDL_FINGERUP, 7, {300, 300});
    // A finger that lifts is no longer over anything, so the exit follows the click without any
    // further movement.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
    EXPECT_TRUE(es.IsPointerOverGameObject(0)) << "a tap stays readable for its frame";
    // The pointer of a lifted finger is kept until a frame has passed, so code that runs in that
    // frame can still ask about it.
    Frame();
    EXPECT_FALSE(es.IsPointerOverGameObject(0));

    Heard().clear();
    MouseMove({300, 300});
    // The mouse does not move here. The frame has to notice that the element under it has gone and
    // still send it the exit.
    a->SetActive(false);
    Frame();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A:enter", "A:exit"}));
    EXPECT_FALSE(es.IsPointerOverGameObject());

    Heard().clear();
    MouseMove({600, 300});
    // Destruction waits for the frame, which gives the event system time to send the exit while B
    // still exists.
    Destroy(b);
    Frame();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"B:enter", "B:exit"})) << "exit before the object is freed";
    // Pointer -1 is the mouse. What it remembers as entered must be empty, or it would refer to a
    // freed object.
    EXPECT_EQ(es.PointerData(-1)->pointerEnter.Get(), nullptr);
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    Canvas* canvas = MakeCanvas();
    MakeBox("Back", canvas->transform(), {400, 300}, {300, 300})->AddComponent<Recorder>();
    GameObject* overlay = MakeBox("Overlay", canvas->transform(), {400, 300}, {300, 300});
    overlay->AddComponent<Recorder>();
    // The group sits on the overlay and covers its children too, so one switch takes both out of
    // the way of the pointer.
    CanvasGroup* group = overlay->AddComponent<CanvasGroup>();
    MakeBox("OverlayChild", overlay->transform(), {0, 0}, {100, 100})->AddComponent<Recorder>();
    Canvas::ForceUpdateCanvases();
    EventSystem& es = EventSystem::Current();

    EXPECT_EQ(Names(es.RaycastAll({400, 300}))[0], "OverlayChild");
    group->SetBlocksRaycasts(false);
    // Takes effect on the next raycast, with no layout or frame in between.
    EXPECT_EQ(Names(es.RaycastAll({400, 300})), (std::vector<std::string>{"Back"}));
    Click({400, 300});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Back:enter", "Back:down", "Back:up", "Back:click"}));
    // The pointer is still over Back, so the question is answered by what can be hit, not by what
    // is drawn on top.
    EXPECT_TRUE(es.IsPointerOverGameObject());
    MouseMove({20, 20});
    EXPECT_FALSE(es.IsPointerOverGameObject());
}

TEST_F(EventSystemTest, WheelGoesToTheScrollHandlerUnderTheMouse) {
    Canvas* canvas = MakeCanvas();
    GameObject* list = MakeBox("List", canvas->transform(), {400, 300}, {300, 300});
    list->AddComponent<Recorder>();
    MakeBox("Row", list->transform(), {0, 0}, {200, 40});  // no handler: the parent takes it
    Canvas::ForceUpdateCanvases();
    MouseMove({400, 300});
    // Drops the enter events from moving onto the list, leaving just the wheel.
    Heard().clear();
    Wheel(-2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"List:scroll-2"}));
}

// ---- selection, keys and gamepad ----

class NavigationTest : public EventSystemTest {
protected:
    // A 2x2 grid of buttons and a fifth one far below on the left.
    void SetUp() override {
        // Runs first so that the shared log is also empty for the tests of this fixture.
        EventSystemTest::SetUp();
        canvas_ = MakeCanvas();
        // Makes a button that adds its name to clicks_. Only the pointer to the name is kept,
        // which suits the literals passed below.
        auto make = [&](const char* name, Vec2 at) {
            GameObject* go = MakeBox(name, canvas_->transform(), at, {80, 40});
            Button* b = go->AddComponent<Button>();
            b->onClick.Add([this, name] { clicks_.push_back(name); });
            return b;
        };
        // Y grows upwards, so the T buttons at 500 are above the B buttons at 400. Far shares the
        // left column with TL and BL.
        tl_ = make("TL", {300, 500});
        tr_ = make("TR", {500, 500});
        bl_ = make("BL", {300, 400});
        br_ = make("BR", {500, 400});
        far_ = make("Far", {300, 100});
        Canvas::ForceUpdateCanvases();
    }
    // Gives a name rather than a pointer, with "none" for no selection, so failures are readable.
    std::string Selected() const {
        GameObject* go = EventSystem::Current().currentSelectedGameObject();
        return go ? go->GetName() : "none";
    }

    Canvas* canvas_ = nullptr;
    Button *tl_ = nullptr, *tr_ = nullptr, *bl_ = nullptr, *br_ = nullptr, *far_ = nullptr;
    std::vector<std::string> clicks_;
};

TEST_F(NavigationTest, ArrowsTabAndPadMoveTheSelection) {
    struct Step {
        SDL_Keycode key;
        Uint16 mods;
        const char* expected;
    };
    // Arrows go by position and stay put when nothing lies that way, as with the second Down on
    // Far. Tab goes through TL, TR, BL, BR, Far and wraps around to TL, and Shift+Tab takes the
    // same round backwards, so from TL it lands on Far.
    const std::vector<Step> steps = {
        {SDLK_DOWN, KMOD_NONE, "TL"},  // nothing selected: the first press picks the top-left
        {SDLK_RIGHT, KMOD_NONE, "TR"}, {SDLK_DOWN, KMOD_NONE, "BR"},  {SDLK_LEFT, KMOD_NONE, "BL"},
        {SDLK_DOWN, KMOD_NONE, "Far"}, {SDLK_DOWN, KMOD_NONE, "Far"}, {SDLK_UP, KMOD_NONE, "BL"},
        {SDLK_TAB, KMOD_NONE, "BR"},   {SDLK_TAB, KMOD_NONE, "Far"},  {SDLK_TAB, KMOD_NONE, "TL"},
        {SDLK_TAB, KMOD_LSHIFT, "Far"},
    };
    std::vector<std::string> changes;
    EventSystem::Current().onSelectionChanged.Add([&](GameObject* go) { changes.push_back(go ? go->GetName() : "none"); });
    for (const Step& s : steps) {
        Press(s.key, s.mods);
        EXPECT_EQ(Selected(), s.expected) << "after key " << SDL_GetKeyName(s.key);
    }
    // Eleven steps, less the second Down on Far.
    EXPECT_EQ(changes.size(), 10u) << "a move to nowhere changes nothing";

    // The steps ended on Far, so up leads to BL and right to BR, just as with the arrows.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Selected(), "BL");
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Selected(), "BR");
}

TEST_F(NavigationTest, ExplicitNavigationAndNonInteractableNeighbours) {
    Selectable::Navigation nav;
    // In this mode only the links that are set count. TR lies right of TL but is not linked, so
    // Right does nothing.
    nav.mode = Selectable::Navigation::Mode::Explicit;
    nav.selectOnDown = far_;
    tl_->SetNavigation(nav);
    tl_->Select();
    Press(SDLK_RIGHT);
    EXPECT_EQ(Selected(), "TL") << "explicit without a right neighbour stays";
    Press(SDLK_DOWN);
    EXPECT_EQ(Selected(), "Far");

    // From Far the nearest button above is BL at y 400. Disabled, it is passed over for TL at 500.
    bl_->SetInteractable(false);
    Press(SDLK_UP);
    EXPECT_EQ(Selected(), "TL") << "the disabled BL is skipped";

    Selectable::Navigation none;
    none.mode = Selectable::Navigation::Mode::None;
    // With mode None, TR also stops being a target for others, not just a starting point.
    tr_->SetNavigation(none);
    // TR is straight above BR and would be the natural choice, so landing on TL shows that it was
    // left out.
    br_->Select();
    Press(SDLK_UP);
    EXPECT_EQ(Selected(), "TL") << "TR does not take navigation: the next one up does";
}

TEST_F(NavigationTest, SubmitAndClicksNeedAnInteractableButton) {
    struct Case {
        const char* name;
        bool interactable, groupInteractable, active;
        bool clicks;
    };
    const std::vector<Case> cases = {
        {"interactable", true, true, true, true},
        {"switched off", false, true, true, false},
        {"under a group that is not interactable", true, false, true, false},
        {"inactive", true, true, false, false},
    };
    // Placed on the canvas object itself, so its setting reaches all the buttons.
    CanvasGroup* group = canvas_->gameObject().AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        br_->SetInteractable(c.interactable);
        group->SetInteractable(c.groupInteractable);
        br_->gameObject().SetActive(c.active);
        clicks_.clear();
        // Selected directly, even when the button cannot be used, so the submits below are aimed
        // at BR in each case.
        EventSystem::Current().SetSelectedGameObject(&br_->gameObject());
        Press(SDLK_RETURN);               // submit
        Pad(SDL_CONTROLLER_BUTTON_A);     // submit from the pad
        Click({500, 400});                // the pointer
        // A call from code obeys the same conditions as the pointer and the keys.
        br_->Click();                     // a script
        // Four tries, so four clicks or none. The list takes clicks from all the buttons, so 0
        // also shows that no neighbour was pressed instead.
        const size_t expected = c.clicks ? 4 : 0;
        EXPECT_EQ(clicks_.size(), expected);
        // Other settings are written at the top of each case, and this puts the button back on
        // after the inactive one.
        br_->gameObject().SetActive(true);
    }
}

TEST_F(NavigationTest, PointerSelectsAndTintsByState) {
    Image* image = br_->GetComponent<Image>();
    // A colour of its own that is not white, so that a tint replacing the colour can be told from
    // one multiplied with it.
    image->SetColor({1, 0.5f, 0.5f, 1});
    Selectable::ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.5f, 1, 1, 1};
    colors.pressedColor = {0.25f, 0.25f, 0.25f, 1};
    colors.selectedColor = {1, 1, 0.5f, 1};
    colors.disabledColor = {1, 1, 1, 0.5f};
    br_->SetColors(colors);
    const Vec2 at{500, 400};

    MouseMove(at);
    EXPECT_EQ(image->color(), (Color{0.5f, 0.5f, 0.5f, 1})) << "highlighted x its own colour";
    MouseButton(at, true);
    // The selection moves on the press, before the release.
    EXPECT_EQ(Selected(), "BR");
    // Pressed times own: 0.25 x 1, then 0.25 x 0.5 = 0.125 twice. The colours are read without a
    // frame, so the change is immediate.
    EXPECT_EQ(image->color(), (Color{0.25f, 0.125f, 0.125f, 1}));
    MouseButton(at, false);
    MouseMove({20, 20});
    // Away from the pointer the button keeps the selected tint: blue is 0.5 x 0.5 = 0.25.
    EXPECT_EQ(image->color(), (Color{1, 0.5f, 0.25f, 1})) << "selected";
    MouseButton({20, 20}, true);
    EXPECT_EQ(Selected(), "none") << "pressing on nothing lets go of the selection";
    // Neither hovered nor selected, so the normal white tint gives back the button's own colour.
    EXPECT_EQ(image->color(), (Color{1, 0.5f, 0.5f, 1}));
    image->SetColor({0, 1, 0, 1});  // a new own colour from elsewhere
    br_->SetInteractable(false);
    // The disabled tint halves the alpha of the new green. Had the button kept the colour it first
    // saw, the old pink would return here.
    EXPECT_EQ(image->color(), (Color{0, 1, 0, 0.5f}));
}

// A focused text box takes the keyboard; the pad still navigates.
class KeyTaker : public Component, public IKeyHandler, public ITextInputHandler {
public:
    // Records only the downs, so a key pressed and released gives one entry.
    void OnKey(int key, bool down) override {
        if (down) keys.push_back(key);
    }
    // Appends, so text that arrives in several pieces still adds up to the whole.
    void OnTextInput(const std::string& utf8) override { text += utf8; }
    std::vector<int> keys;
    std::string text;
};

TEST_F(NavigationTest, KeysAndTextGoToTheSelectedKeyHandler) {
    // Shares its object with the button TL, so both a key handler and a submit target are
    // selected, and the handler has to win.
    KeyTaker* taker = tl_->gameObject().AddComponent<KeyTaker>();
    tl_->Select();
    Press(SDLK_RIGHT);
    Press(SDLK_RETURN);
    // The é takes two bytes in UTF-8, so the text must arrive without being cut or converted.
    TypeText("héllo");
    EXPECT_EQ(Selected(), "TL");
    EXPECT_EQ(taker->keys, (std::vector<int>{SDLK_RIGHT, SDLK_RETURN}));
    EXPECT_EQ(taker->text, "héllo");
    EXPECT_TRUE(clicks_.empty()) << "Return was the text box's, not a submit";
    Press(SDLK_TAB);
    EXPECT_EQ(Selected(), "TR") << "Tab still moves on";
    tl_->Select();
    // The handler takes the keyboard only. The pad moves the selection from the same object.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Selected(), "BL");
}

TEST_F(NavigationTest, ReturnReleaseCountsForTheFrameAfterTheEvents) {
    EventSystem& es = EventSystem::Current();
    Frame();
    Key(SDLK_KP_ENTER, true);
    // Only the release counts. Holding the key down, here the keypad's Enter, reports nothing.
    EXPECT_FALSE(es.ReturnReleasedThisFrame());
    Key(SDLK_KP_ENTER, false);
    bool seenInUpdate = false;
    // Reads the flag inside the step, where game code would see it. The hook runs on each frame
    // and overwrites the local variable, so after the second frame it holds that frame's answer.
    world_.AddHook(World::Hook::PostLateUpdate, [&] { seenInUpdate = es.ReturnReleasedThisFrame(); });
    Frame();
    EXPECT_TRUE(seenInUpdate);
    Frame();
    // The release counts for one frame only and must not be seen twice.
    EXPECT_FALSE(seenInUpdate);
}

// Keys reach only what a player can see and point at: an open window keeps the focus inside
// it, and faded-out or off-screen controls are passed over.
TEST_F(NavigationTest, FocusStaysInsideWhatThePlayerSees) {
    // A button off the screen and one faded out with its view are never focused.
    GameObject* offscreen = MakeBox("Offscreen", canvas_->transform(), {300, -200}, {80, 40});
    offscreen->AddComponent<Button>();
    GameObject* faded = MakeBox("Faded", canvas_->transform(), {700, 450}, {80, 40});
    faded->AddComponent<Button>();
    auto* fade = faded->AddComponent<CanvasGroup>();
    // An alpha of 0 hides the button, though it stays active and interactable, so it has to be
    // passed over for being unseen.
    fade->SetAlpha(0);
    fade->SetBlocksRaycasts(false);
    Canvas::ForceUpdateCanvases();
    std::vector<std::string> tabbed;
    // Six presses for five reachable buttons, so the last one also shows the wrap back to TL.
    for (int i = 0; i < 6; ++i) {
        Press(SDLK_TAB);
        tabbed.push_back(Selected());
    }
    EXPECT_EQ(tabbed, (std::vector<std::string>{"TL", "TR", "BL", "BR", "Far", "TL"}));

    // A window opens over the screen: a dimmed backdrop and two buttons of its own.
    tl_->Select();
    // As large as the screen and made last, so it lies over all the buttons made so far.
    GameObject* window = MakeBox("Window", canvas_->transform(), {640, 360}, {1280, 720});
    auto make = [&](const char* name, Vec2 at) {
        Button* b = MakeBox(name, window->transform(), at, {120, 50})->AddComponent<Button>();
        b->onClick.Add([this, name] { clicks_.push_back(name); });
    };
    // Offsets from the window's centre at (640, 360) put Ok at (540, 210) and Cancel at (740,
    // 210), side by side.
    make("Ok", {-100, -150});
    make("Cancel", {100, -150});
    Canvas::ForceUpdateCanvases();

    // TL is still the selected object, but the window covers it.
    Press(SDLK_RETURN);
    EXPECT_TRUE(clicks_.empty()) << "the covered button keeps no power over Return";
    Press(SDLK_UP);
    EXPECT_EQ(Selected(), "Ok") << "the first key moves the focus into the window";
    // Ok has a neighbour only to its right. The other directions would lead to buttons behind the
    // window or to nothing, so the focus stays.
    for (SDL_Keycode key : {SDLK_UP, SDLK_LEFT, SDLK_DOWN}) {
        Press(key);
        EXPECT_EQ(Selected(), "Ok") << "nothing behind the window is a neighbour (" << SDL_GetKeyName(key) << ")";
    }
    Press(SDLK_RIGHT);
    EXPECT_EQ(Selected(), "Cancel");
    // Tab wraps within the window's two buttons, from Cancel back to Ok.
    Press(SDLK_TAB);
    EXPECT_EQ(Selected(), "Ok");
    Press(SDLK_SPACE);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Ok"})) << "Space presses as Return does";

    // Closed again, the focus goes back out on the next key.
    window->SetActive(false);
    // Ok went away with its window, so the key starts again at the top-left button, as it does
    // with nothing selected.
    Press(SDLK_DOWN);
    EXPECT_EQ(Selected(), "TL");
}

// The focus frame outlines the control focused with keys and gives way to the pointer.
TEST_F(NavigationTest, TheFocusFrameFollowsKeysAndHidesForThePointer) {
    const FocusFrame& frame = EventSystem::Current().focusFrame();
    tl_->Select();
    // The frame is read after a step here and below, so that it has caught up with the selection.
    Frame();
    EXPECT_FALSE(frame.shown()) << "a selection made by code shows no frame";

    Press(SDLK_RIGHT);
    Frame();
    ASSERT_TRUE(frame.shown());
    // Right from TL leads to TR, so the outline must sit around the centre (500, 500) with the
    // button's width of 80.
    const Rect framed = frame.framed();
    EXPECT_FLOAT_EQ(framed.Center().x, 500);
    EXPECT_FLOAT_EQ(framed.Center().y, 500);
    EXPECT_FLOAT_EQ(framed.width, 80);

    // A click takes the focus to the pointer's world: hover and press show, the frame goes.
    Click({300, 400});
    Frame();
    // The click did select BL. The outline is hidden because of how the selection came about, not
    // for want of one.
    EXPECT_EQ(Selected(), "BL");
    EXPECT_FALSE(frame.shown());

    // A pad press brings it back; a focused control switched off takes it away.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    Frame();
    EXPECT_TRUE(frame.shown());
    // BR has the focus after the pad press. Switched off, it leaves nothing to outline.
    br_->gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(frame.shown());
}

}  // namespace
