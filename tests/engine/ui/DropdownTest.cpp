// The dropdown, driven through EventSystem::HandleSdlEvent: clicks, keys, the wheel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

// Drives one dropdown through opening, choosing and closing, and watches what it announces and
// what the rest of the screen receives. The fixture sets the screen size, builds a world with the
// dropdown and two buttons, and steps a frame before the test body runs. Announced values collect
// in heard_ and button clicks in clicks_, so a test can tell a choice from a silent change and a
// swallowed click from one that got through. List items are asked for anew by index, since closing
// or scrolling the list takes them away.
class DropdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the canvas exists, so the layout and the positions in the tests agree on a
        // 1280 by 720 screen.
        Screen::SetFallbackSize(1280, 720);
        world_ = std::make_unique<World>();
        canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
        dropdown_ = MakeDropdown({640, 500}, {"Forest", "Castle", "Harbour", "Garden"});
        dropdown_->onValueChanged.Add([this](int v) { heard_.push_back(v); });
        // Made after the dropdown, right where its list opens: drawn later, so on top of
        // the list unless the list is lifted above it.
        behind_ = MakeButton("Behind", {640, 400}, {300, 120});
        // Well to the left of the list, which spans x 490 to 790, so it serves as the place
        // outside to click.
        other_ = MakeButton("Other", {200, 200}, {100, 40});
        Frame();
    }

    // Builds a 300 by 40 dropdown with a caption stretched over it. It adds no listener, so only
    // the fixture's own dropdown reports to heard_.
    Dropdown* MakeDropdown(Vec2 centre, std::vector<std::string> options) {
        GameObject* go = UiTest::MakeBox("Dropdown", canvas_->transform(), centre, {300, 40});
        auto* d = go->AddComponent<Dropdown>();
        GameObject* captionObject = GameObject::Create("Caption", &go->transform());
        auto* rt = captionObject->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({});
        auto* caption = captionObject->AddComponent<Engine::Text>();
        // The caption covers the whole control, so it gives up the pointer and leaves clicks to
        // the box beneath.
        caption->SetRaycastTarget(false);
        // Connected before the options are added, so the first option's text has somewhere to
        // show.
        d->captionText = caption;
        d->AddOptions(options);
        return d;
    }

    Button* MakeButton(const char* name, Vec2 centre, Vec2 size) {
        auto* b = UiTest::MakeBox(name, canvas_->transform(), centre, size)->AddComponent<Button>();
        // Only the pointer to the name is captured, so the name must outlive the button. The
        // callers pass string literals, which do.
        b->onClick.Add([this, name] { clicks_.push_back(name); });
        return b;
    }

    // Gives the item's centre on the screen, or a point off the screen when the index has no item
    // at the moment, so a click meant for a missing item hits nothing.
    Vec2 CentreOf(int item) const {
        Toggle* t = dropdown_->ListItem(item);
        return t ? t->GetComponent<RectTransform>()->WorldRect().Center() : Vec2{-1, -1};
    }
    GameObject* Selected() const { return EventSystem::Current().currentSelectedGameObject(); }
    // Null when the item is not there. Selected() can be null as well, so tests that scroll also
    // check that the item exists.
    GameObject* ItemObject(int item) const {
        Toggle* t = dropdown_->ListItem(item);
        return t ? &t->gameObject() : nullptr;
    }
    const std::string& Caption() const { return dropdown_->captionText->text(); }

    void Frame() { world_->Step(0.016f); }

    std::unique_ptr<World> world_;
    Canvas* canvas_ = nullptr;
    Dropdown* dropdown_ = nullptr;
    Button* behind_ = nullptr;
    Button* other_ = nullptr;
    std::vector<int> heard_;
    std::vector<std::string> clicks_;
};

TEST_F(DropdownTest, ClickOpensTheListOnTopAndAClickedItemIsChosen) {
    EXPECT_EQ(Caption(), "Forest");
    // Counted before opening, to be compared at the end, when the list and its blocker must have
    // left the canvas.
    const std::size_t rootChildren = canvas_->gameObject().children().size();
    UiTest::Click({640, 500});
    ASSERT_TRUE(dropdown_->IsExpanded());
    GameObject* list = dropdown_->ListObject();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->GetComponent<Canvas>(), nullptr) << "the list has its own canvas";
    EXPECT_EQ(canvas_->gameObject().children().back().get(), list) << "last in the root canvas";

    // Items are toggles, the chosen one on, hanging from the control's lower edge.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(dropdown_->ListItem(i), nullptr);
        // Only the item of the current value is on, which at the start is index 0.
        EXPECT_EQ(dropdown_->ListItem(i)->isOn(), i == 0);
    }
    const Rect listRect = list->GetComponent<RectTransform>()->WorldRect();
    // The control is centred at y 500 and 40 high, so its lower edge is 480. Its left edge is 640
    // - 150 = 490.
    EXPECT_NEAR(listRect.yMax(), 480, 1e-3f);
    EXPECT_NEAR(listRect.x, 490, 1e-3f);
    EXPECT_NEAR(listRect.width, 300, 1e-3f);
    EXPECT_EQ(Selected(), ItemObject(0)) << "the keyboard starts at the chosen option";

    // The button made later lies under the list: the pointer finds the item first.
    const auto hits = EventSystem::Current().RaycastAll(CentreOf(1));
    ASSERT_FALSE(hits.empty());
    // Hits come front first. The button Behind covers the same area and was made after the
    // dropdown, so it would win if the list were not lifted.
    EXPECT_EQ(hits.front().gameObject.Get(), ItemObject(1));

    UiTest::Click(CentreOf(2));
    EXPECT_EQ(dropdown_->value(), 2);
    EXPECT_EQ(heard_, (std::vector<int>{2}));
    EXPECT_EQ(Caption(), "Harbour");
    EXPECT_FALSE(dropdown_->IsExpanded());
    // The list counts as closed at once, but the canvas's children are only counted after the next
    // frame.
    EXPECT_EQ(dropdown_->ListObject(), nullptr);
    EXPECT_TRUE(clicks_.empty()) << "the click stayed with the list";
    EXPECT_EQ(Selected(), &dropdown_->gameObject());
    Frame();
    EXPECT_EQ(canvas_->gameObject().children().size(), rootChildren) << "list and blocker are gone";

    // Picking the option already chosen closes the list without a notice.
    UiTest::Click({640, 500});
    ASSERT_TRUE(dropdown_->IsExpanded());
    // Opened again, the list marks the new value, not the first option.
    EXPECT_TRUE(dropdown_->ListItem(2)->isOn());
    UiTest::Click(CentreOf(2));
    EXPECT_FALSE(dropdown_->IsExpanded());
    // Still the one entry from the first choice.
    EXPECT_EQ(heard_, (std::vector<int>{2}));
}

TEST_F(DropdownTest, KeysOpenMoveThroughAndPick) {
    // Return opens the list only if the dropdown holds the selection.
    dropdown_->Select();
    UiTest::Press(SDLK_RETURN);
    ASSERT_TRUE(dropdown_->IsExpanded());
    EXPECT_EQ(Selected(), ItemObject(0));
    UiTest::Press(SDLK_DOWN);
    UiTest::Press(SDLK_DOWN);
    EXPECT_EQ(Selected(), ItemObject(2));
    // The first press goes from item 2 to item 3, and the second finds nothing further down.
    UiTest::Press(SDLK_DOWN);
    UiTest::Press(SDLK_DOWN);
    EXPECT_EQ(Selected(), ItemObject(3)) << "the last item stays selected; nothing behind the list is reached";
    // Back from 3 to 2, which Return then picks.
    UiTest::Press(SDLK_UP);
    UiTest::Press(SDLK_RETURN);
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_EQ(dropdown_->value(), 2);
    EXPECT_EQ(heard_, (std::vector<int>{2}));
    EXPECT_EQ(Selected(), &dropdown_->gameObject());

    // Escape closes unchanged; the gamepad opens it as well.
    UiTest::Press(SDLK_RETURN);
    ASSERT_TRUE(dropdown_->IsExpanded());
    // Moves the selection to item 1, so the value of 2 after Escape shows that moving alone
    // chooses nothing.
    UiTest::Press(SDLK_UP);
    UiTest::Press(SDLK_ESCAPE);
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_EQ(dropdown_->value(), 2);
    EXPECT_EQ(Selected(), &dropdown_->gameObject());
    UiTest::Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(dropdown_->IsExpanded());
    // The list opened at the current value 2, so one step down reaches 3 and the next press of A
    // picks it.
    UiTest::Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    UiTest::Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(dropdown_->value(), 3);
    EXPECT_EQ(heard_, (std::vector<int>{2, 3}));
}

TEST_F(DropdownTest, AClickOutsideOrLeavingTheListClosesItUnchanged) {
    UiTest::Click({640, 500});
    ASSERT_TRUE(dropdown_->IsExpanded());
    // This point is over the button Other. The first click there is spent on closing the list, and
    // the same click repeated then reaches the button.
    UiTest::Click({200, 200});
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_TRUE(clicks_.empty()) << "the click that closes the list does not reach what is under it";
    UiTest::Click({200, 200});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Other"}));

    // Clicking the control again while open closes it too.
    UiTest::Click({640, 500});
    ASSERT_TRUE(dropdown_->IsExpanded());
    UiTest::Click({640, 500});
    EXPECT_FALSE(dropdown_->IsExpanded());

    // The selection moving elsewhere (Tab), or the control switching off, closes it.
    UiTest::Click({640, 500});
    ASSERT_TRUE(dropdown_->IsExpanded());
    // Closes the list straight away, without a frame in between.
    other_->Select();
    EXPECT_FALSE(dropdown_->IsExpanded());
    UiTest::Click({640, 500});
    ASSERT_TRUE(dropdown_->IsExpanded());
    dropdown_->gameObject().SetActive(false);
    EXPECT_FALSE(dropdown_->IsExpanded());
    // None of these ways of closing the list counts as a choice.
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Other"}));
}

TEST_F(DropdownTest, LongListsScrollAndOpenAboveWhenThereIsNoRoomBelow) {
    // Hides the fixture's dropdown before the member is pointed at a new one, so one control is
    // left in play.
    dropdown_->gameObject().SetActive(false);
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("Zone " + std::to_string(i));
    dropdown_ = MakeDropdown({640, 100}, names);
    dropdown_->listStyle.maxVisibleItems = 5;
    // Item 10 lies beyond the first five, so the list has to open already scrolled.
    dropdown_->SetValueWithoutNotify(10);
    UiTest::Click({640, 100});
    ASSERT_TRUE(dropdown_->IsExpanded());
    const Rect listRect = dropdown_->ListObject()->GetComponent<RectTransform>()->WorldRect();
    // The control spans y 80 to 120. Below it are 80 units, too few for a list 232 high, so the
    // list starts at the upper edge, 120.
    EXPECT_NEAR(listRect.y, 120, 1e-3f) << "above the control";
    // Five rows of 44 units and 12 more around them.
    EXPECT_NEAR(listRect.height, 5 * 44 + 12, 1e-3f);
    EXPECT_NE(dropdown_->ListItem(10), nullptr) << "the chosen option is in view";
    // An index scrolled out of view gives null, and this is how the test reads which rows are
    // showing.
    EXPECT_EQ(dropdown_->ListItem(5), nullptr);
    EXPECT_EQ(Selected(), ItemObject(10));

    // The arrows bring the next item into view, either way; the wheel scrolls.
    UiTest::Press(SDLK_DOWN);
    EXPECT_EQ(Selected(), ItemObject(11));
    // Without this check the comparison above could pass with null on both sides.
    ASSERT_NE(ItemObject(11), nullptr);
    // A view of five rows ending at item 11 begins at 7, so item 6 is out.
    EXPECT_EQ(dropdown_->ListItem(6), nullptr);
    // Six steps up from 11 reach 5. The view has to follow upwards, which pushes item 10 out at
    // the lower end.
    for (int i = 0; i < 6; ++i) UiTest::Press(SDLK_UP);
    EXPECT_EQ(Selected(), ItemObject(5));
    ASSERT_NE(ItemObject(5), nullptr);
    EXPECT_EQ(dropdown_->ListItem(10), nullptr);
    EXPECT_GT(CentreOf(5).y, CentreOf(6).y) << "earlier items above later ones";
    UiTest::MouseMove(listRect.Center());
    // Two notches up bring the view from 5 to 9 back to 3 to 7, one row for each notch.
    UiTest::Wheel(2);
    EXPECT_NE(dropdown_->ListItem(3), nullptr);
    EXPECT_EQ(dropdown_->ListItem(8), nullptr);
    // One notch down makes item 4 the first row, ready to be clicked.
    UiTest::Wheel(-1);
    UiTest::Click(CentreOf(4));
    EXPECT_EQ(dropdown_->value(), 4);
    EXPECT_EQ(Caption(), "Zone 4");

    // Left open: the world goes away with the list showing.
    UiTest::Click({640, 100});
    EXPECT_TRUE(dropdown_->IsExpanded());
}

TEST_F(DropdownTest, ValuesClampAndOptionsRefreshTheCaption) {
    LogCapture log;
    dropdown_->SetValue(7);
    // There are four options, so 7 is cut to the last index, 3, with a warning.
    EXPECT_EQ(dropdown_->value(), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not an option"));
    dropdown_->SetValueWithoutNotify(1);
    EXPECT_EQ(Caption(), "Castle");
    // Listeners hear the clamped 3 and not the 7 asked for, and the silent change to 1 adds
    // nothing.
    EXPECT_EQ(heard_, (std::vector<int>{3}));
    dropdown_->ClearOptions();
    EXPECT_EQ(dropdown_->value(), 0);
    EXPECT_EQ(Caption(), "");
    dropdown_->Show();
    EXPECT_FALSE(dropdown_->IsExpanded()) << "nothing to choose from";
    dropdown_->AddOptions(std::vector<std::string>{"Day", "Night"});
    // The value went to 0 when the options were cleared, so the first new option is the one shown.
    EXPECT_EQ(Caption(), "Day");
    dropdown_->SetInteractable(false);
    UiTest::Click({640, 500});
    EXPECT_FALSE(dropdown_->IsExpanded());
    // Clearing and refilling changed the value and the caption without announcing either.
    EXPECT_EQ(heard_, (std::vector<int>{3}));
}

}  // namespace
