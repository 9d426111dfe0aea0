// The text entry, driven through EventSystem::HandleSdlEvent with the SDL events a window
// sends: clicks, SDL_TEXTINPUT and SDL_KEYDOWN / SDL_KEYUP.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;

namespace {

constexpr Vec2 kCentre{640, 360};  // the field's centre on the 1280x720 stand-in screen

// Each test gets a fresh world with one canvas, the field under test at the centre of the screen
// and a second box to click on. Input does not name the field: the UiTest helpers send a click, a
// key or text, and focus decides whether the field takes it, so a test calls Focus before it
// types. The raw pointers refer to objects made in world_ and must not be used once it is gone.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetFallbackSize(1280, 720);
        world_ = std::make_unique<World>();
        Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        // At 300 by 50 around the centre the field covers x 490..790 and y 335..385, so a click at
        // (100, 100) misses it and lands on the other box.
        GameObject* go = UiTest::MakeBox("Field", canvas->transform(), kCentre, {300, 50});
        field_ = go->AddComponent<InputField>();
        label_ = Label("Text", "");
        placeholder_ = Label("Placeholder", "Enter a name...");
        field_->textComponent = label_;
        field_->placeholder = placeholder_;
        // Something else to click on.
        UiTest::MakeBox("Elsewhere", canvas->transform(), {100, 100}, {50, 50});
        Frame();
    }

    // Makes a child of the field stretched over it, less 20 in width and 10 in height: 280 by 40
    // for the 300 by 50 field. Wrapping is off so that long text has to be cut to a part that
    // fits, and the label is no raycast target, so clicks are tested against the field's own box.
    // It reads field_, which must be set first.
    Engine::Text* Label(const char* name, const char* text) {
        GameObject* go = GameObject::Create(name, &field_->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({-20, -10});
        auto* t = go->AddComponent<Engine::Text>();
        t->SetFontSize(24);
        t->SetWrap(false);
        t->SetAlignment(TextAnchor::MiddleLeft);
        t->SetRaycastTarget(false);
        t->SetText(text);
        return t;
    }

    void Frame() { world_->Step(0.016f); }
    // The assertion inside a helper ends the helper and not the test that called it, so after a
    // failed focus the test goes on and its later expectations fail as well.
    void Focus() {
        UiTest::Click(kCentre);
        ASSERT_TRUE(field_->isFocused());
    }
    static void Type(const char* utf8) { UiTest::TypeText(utf8); }

    std::unique_ptr<World> world_;
    InputField* field_ = nullptr;
    Engine::Text* label_ = nullptr;
    Engine::Text* placeholder_ = nullptr;
};

// Walks the string one character at a time: the lead byte gives the number of continuation bytes,
// which must all be there and be of the form 10xxxxxx. For "€" (E2 82 AC) the lead gives 2, and
// the next character starts 3 bytes on. A string cut after E2 82 fails the length test, and one
// that starts in the middle of a character fails on its lead. An empty string is valid.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Mixes characters of one, two, three and four bytes, so that an edit or a caret move counted in
// bytes would show up as a wrong caret or a broken string.
TEST_F(InputFieldTest, EditingMovesAndDeletesWholeCharacters) {
    Type("x");
    EXPECT_EQ(field_->text(), "") << "typing before the field is focused goes nowhere";
    Focus();
    Type("añ€");
    Type("\xF0\x9F\x98\x80");  // an emoji: four bytes
    Type("b");
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one. The text is 11 bytes (1 + 2 + 3 + 4 + 1) but 5 characters, which is what the caret
    // counts.
    EXPECT_EQ(field_->text(), "añ€\xF0\x9F\x98\x80" "b");
    EXPECT_EQ(field_->caretPosition(), 5);
    EXPECT_EQ(label_->text(), field_->text());

    struct Step {
        SDL_Keycode key;
        const char* typed;  // typed after the key, when not null
        const char* expect;
        int caret;
    };
    // The rows run in order on the same field, each starting from the text and caret the row
    // before left. Backspace takes the character before the caret and Delete the one after it;
    // Delete at the end and Right at the end change nothing. Home and End are checked by what is
    // typed after them: Home then "x" turns "a" into "xa" with the caret at 1.
    const Step steps[] = {
        {SDLK_BACKSPACE, nullptr, "añ€\xF0\x9F\x98\x80", 4},
        {SDLK_BACKSPACE, nullptr, "añ€", 3},
        {SDLK_LEFT, nullptr, "añ€", 2},
        {SDLK_BACKSPACE, nullptr, "a€", 1},
        {SDLK_DELETE, nullptr, "a", 1},
        {SDLK_DELETE, nullptr, "a", 1},
        {SDLK_HOME, "x", "xa", 1},
        {SDLK_END, "ü", "xaü", 3},
        {SDLK_LEFT, "\xFF" "o", "xaoü", 3},  // a stray byte is dropped, the rest goes in
        {SDLK_RIGHT, nullptr, "xaoü", 4},
        {SDLK_RIGHT, nullptr, "xaoü", 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.expect);
        UiTest::Press(s.key);
        if (s.typed) Type(s.typed);
        EXPECT_EQ(field_->text(), s.expect);
        EXPECT_EQ(field_->caretPosition(), s.caret);
        // The label is checked after each row and not just at the end, since a character cut in
        // half could be put right by a later edit.
        EXPECT_TRUE(ValidUtf8(label_->text()));
    }
    EXPECT_EQ(label_->text(), "xaoü");
}

// Three "ñ" take 6 bytes, so a limit counted in bytes would stop after the first. The second event
// is cut, not refused: with "ññ" in place there is room for one more, so "ñ" goes in and "€x" is
// lost. SetText is cut in the same way, and a Backspace makes room for one character of the next
// event.
TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field_->characterLimit = 3;
    Focus();
    Type("ññ");
    Type("ñ€x");
    EXPECT_EQ(field_->text(), "ñññ");
    field_->SetText("abcdef");
    EXPECT_EQ(field_->text(), "abc");
    UiTest::Press(SDLK_BACKSPACE);
    Type("€€");
    EXPECT_EQ(field_->text(), "ab€");
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTypedAndSet) {
    using C = InputField::ContentType;
    struct Case {
        const char* name;
        C type;
        std::vector<const char*> typed;  // one text event each
        const char* expect;
    };
    // What is refused depends on the text so far. The second "-" is dropped because the number has
    // begun, while "4.5" loses its point and adds 45. A decimal takes one point, and a comma
    // counts as one: "3", ",", "5" gives "3.5", but the comma after "-1.52" is dropped. A name
    // gets a capital at the start of each word and small letters after it, and loses the second
    // space in a row and the second apostrophe.
    const Case cases[] = {
        {"whole number", C::IntegerNumber, {"-", "1", "2", "a", "3", "-", "4.5"}, "-12345"},
        {"decimal, one point", C::DecimalNumber, {"-1", ".", "5", ".", "2", ","}, "-1.52"},
        {"decimal, comma as the point", C::DecimalNumber, {"3", ",", "5"}, "3.5"},
        {"letters and digits", C::Alphanumeric, {"ab-c 1_2ñ"}, "abc12"},
        {"name", C::Name, {"jOHN", " ", " ", "o", "'", "n", "eil", "'", "s"}, "John O'neils"},
        {"name with accents", C::Name, {"josé ", "ÁLVAREZ"}, "José Álvarez"},
        {"standard", C::Standard, {"a\x7f", "b c"}, "ab c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is cleared before the type changes, so no text of the last case is left for
        // the new filter. The click elsewhere at the end of the loop makes the next Focus start a
        // new edit.
        field_->SetText("");
        field_->contentType = c.type;
        Focus();
        for (const char* t : c.typed) Type(t);
        EXPECT_EQ(field_->text(), c.expect);
        UiTest::Click({100, 100});
        EXPECT_FALSE(field_->isFocused());
    }

    // Nothing goes in front of a minus sign; setting text is filtered the same way.
    field_->contentType = C::IntegerNumber;
    field_->SetText("12x3");
    EXPECT_EQ(field_->text(), "123");
    field_->SetText("-5");
    Focus();
    // With the caret at 0 the "7" would make "7-5", which is no number, so it is dropped.
    UiTest::Press(SDLK_HOME);
    Type("7");
    EXPECT_EQ(field_->text(), "-5");

    // A password shows stars, one per character.
    field_->contentType = C::Password;
    // The field still has focus from the Focus call above, so the password can be typed without
    // another click. "pässw" is 6 bytes and 5 characters, hence five stars; text() still returns
    // what was typed.
    field_->SetText("");
    Type("pässw");
    EXPECT_EQ(field_->text(), "pässw");
    EXPECT_EQ(label_->text(), "*****");
}

// One list collects the calls of all five events, so their order and number are checked along with
// their text.
TEST_F(InputFieldTest, SubmitKeepsEditingAndEndEditComesWhenFocusLeaves) {
    std::vector<std::string> heard;
    auto s1 = field_->onSelect.Subscribe([&] { heard.push_back("select"); });
    auto s2 = field_->onValueChanged.Subscribe([&](const std::string& t) { heard.push_back("change:" + t); });
    auto s3 = field_->onSubmit.Subscribe([&](const std::string& t) { heard.push_back("submit:" + t); });
    auto s4 = field_->onEndEdit.Subscribe([&](const std::string& t) { heard.push_back("end:" + t); });
    auto s5 = field_->onDeselect.Subscribe([&] { heard.push_back("deselect"); });

    Focus();
    Type("a");
    Type("b");
    // Two presses with no release between them stand for a held key. The list below has a single
    // "submit:ab", so the repeat does not submit again.
    UiTest::Key(SDLK_RETURN, true);
    UiTest::Key(SDLK_RETURN, true);  // the key repeating while held
    EXPECT_TRUE(field_->isFocused()) << "the Return release still finds the field being edited";
    UiTest::Key(SDLK_RETURN, false);
    Frame();
    EXPECT_TRUE(EventSystem::Current().ReturnReleasedThisFrame());
    UiTest::Click({100, 100});
    EXPECT_FALSE(field_->isFocused());
    // Leaving the field reports the end of the edit first and the loss of selection after it.
    EXPECT_EQ(heard, (std::vector<std::string>{"select", "change:a", "change:ab", "submit:ab", "end:ab", "deselect"}));

    // Escape puts back the text the edit started with, and ends the edit.
    heard.clear();
    // The click is far to the right of the short text, so the caret goes to its end and "c" gives
    // "abc".
    Focus();
    Type("c");
    UiTest::Press(SDLK_ESCAPE);
    EXPECT_EQ(field_->text(), "ab");
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), &field_->gameObject()) << "still selected";
    // Putting the old text back counts as a change of its own, reported before the end of the
    // edit. There is no "deselect", as the field stays selected.
    EXPECT_EQ(heard, (std::vector<std::string>{"select", "change:abc", "change:ab", "end:ab"}));
    // Return on the selected field starts editing again.
    UiTest::Press(SDLK_RETURN);
    EXPECT_TRUE(field_->isFocused());
    Type("d");
    EXPECT_EQ(field_->text(), "abd");

    // Switching the field off ends the edit too; a field that is not interactable cannot
    // be focused.
    heard.clear();
    field_->gameObject().SetActive(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"end:abd"}));
    // Asked to edit while off (a prompt readied before it shows), it starts once it is on.
    field_->ActivateInputField();
    EXPECT_FALSE(field_->isFocused());
    field_->gameObject().SetActive(true);
    EXPECT_TRUE(field_->isFocused());
    EXPECT_EQ(EventSystem::Current().currentSelectedGameObject(), &field_->gameObject());
    field_->SetInteractable(false);
    EXPECT_FALSE(field_->isFocused());
    UiTest::Click(kCentre);
    EXPECT_FALSE(field_->isFocused());
    field_->ActivateInputField();
    EXPECT_FALSE(field_->isFocused());
}

TEST_F(InputFieldTest, PlaceholderShowsWhileTheTextIsEmpty) {
    EXPECT_TRUE(placeholder_->enabled());
    int changes = 0;
    auto sub = field_->onValueChanged.Subscribe([&](const std::string&) { ++changes; });
    Focus();
    EXPECT_TRUE(placeholder_->enabled()) << "focus alone does not hide it";
    Type("q");
    EXPECT_FALSE(placeholder_->enabled());
    UiTest::Press(SDLK_BACKSPACE);
    EXPECT_TRUE(placeholder_->enabled());
    field_->SetTextWithoutNotify("quiet");
    EXPECT_FALSE(placeholder_->enabled());
    EXPECT_EQ(label_->text(), "quiet");
    // Typing "q" and deleting it are the two changes; SetTextWithoutNotify updates the label and
    // the placeholder but adds none.
    EXPECT_EQ(changes, 2);
    field_->SetText("");
    EXPECT_TRUE(placeholder_->enabled());
    EXPECT_EQ(changes, 3);
}

TEST_F(InputFieldTest, LongTextShowsTheCaretsPartAndClicksPlaceTheCaret) {
    Focus();
    // The text is 59 characters, all ASCII, so cutting it every 10 bytes cannot split one. It goes
    // in as six events, the last of 9.
    const std::string longText = "The quick brown fox jumps over the lazy dog again and again";
    // A text event holds up to 31 bytes: a word at a time, as an input method sends them.
    for (std::size_t at = 0; at < longText.size(); at += 10) Type(longText.substr(at, 10).c_str());
    ASSERT_EQ(field_->text(), longText);
    const std::string shown = label_->text();
    ASSERT_LT(shown.size(), longText.size()) << "280 units cannot hold it all";
    EXPECT_EQ(longText.substr(longText.size() - shown.size()), shown) << "the end, where the caret is";
    UiTest::Press(SDLK_HOME);
    EXPECT_EQ(longText.substr(0, label_->text().size()), label_->text()) << "the start";

    // The caret is drawn inside the label, and a click at the label's left edge puts it at
    // the start of what is shown.
    UiTest::Press(SDLK_END);
    auto* caret = label_->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    ASSERT_NE(caret, nullptr);
    const Rect labelRect = label_->GetComponent<RectTransform>()->WorldRect();
    const Rect caretRect = caret->WorldRect();
    EXPECT_GT(caretRect.Center().x, labelRect.Center().x);
    EXPECT_LE(caretRect.xMax(), labelRect.xMax() + 2);
    // A short text fits whole, so the left edge of the label is also the start of the text. Typing
    // "Z" then shows that the caret really is at 0.
    field_->SetText("");
    Type("abcdef");
    UiTest::Click({labelRect.x + 1, labelRect.Center().y});
    EXPECT_EQ(field_->caretPosition(), 0);
    Type("Z");
    EXPECT_EQ(field_->text(), "Zabcdef");
}

}  // namespace
