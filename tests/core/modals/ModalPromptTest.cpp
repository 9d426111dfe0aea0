// The prompt windows: the text prompt's validators in order (the first refusal shows its
// toast and keeps the prompt), Return only with a non-empty entry, the rating rounded half to
// even, and the dropdown and rating answers given after the window has closed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "core/modals/DropdownModalWindow.h"
#include "core/modals/InputModalWindow.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/RatingModalWindow.h"
#include "core/modals/ToastModalWindow.h"
#include "engine/base/Log.h"
#include "engine/ui/EventSystem.h"
#include "tests/core/input/InputControllerFixture.h"

using namespace Game;

namespace {

// Drives the input, rating and dropdown windows through their own buttons and through SDL key
// events, and compares what their callbacks append to local lists. SetUp registers the window
// templates after the base set-up, and Create then builds a window from them in each test. A
// refusal shows up as a separate toast object, so the tests search the scene for visible toasts
// instead of asking the prompt. The lists record order as well as content, which is how the tests
// prove which validator spoke and that an answer follows the hide.
struct ModalPromptFixture : InputControllerFixture {
    Engine::LogCapture quiet;  // no audio manager here

    void SetUp() override {
        InputControllerFixture::SetUp();
        RegisterModalWindowTemplates();
    }
    // Skips toasts that exist but are not showing, and keeps the order in which the search returns
    // them. The validator test reads back() as the newest toast, so a later toast has to come
    // after an earlier one that is still open.
    static std::vector<ToastModalWindow*> Toasts() {
        std::vector<ToastModalWindow*> out;
        for (auto* t : Engine::FindObjectsOfType<ToastModalWindow>())
            if (t->Visible()) out.push_back(t);
        return out;
    }
    static void ReleaseReturn() {
        // Only a key-up is sent, with no key-down before it, so a submit seen by a test comes from
        // the release.
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        Engine::EventSystem::Current().HandleSdlEvent(e);
    }
};

TEST_F(ModalPromptFixture, FirstRefusingValidatorShowsItsToastAndThePromptStays) {
    std::vector<std::string> done;
    InputModalWindow* prompt = InputModalWindow::Create(true);
    ASSERT_NE(prompt, nullptr);
    std::vector<std::string> asked;
    // The starting text "ab" would be refused by both validators, so the toast that appears tells
    // which of them was asked first.
    prompt->SetInputField([&](const std::string& text) { done.push_back(text); }, {}, "ab", "It is a placeholder")
        .AddInputValidation(
            [&](const std::string& t) {
                asked.push_back("short");
                return InputModalWindow::IsInputEmptyOrTooShort(t);
            },
            "Too short", "Use at least 3 letters")
        .AddInputValidation(
            [&](const std::string& t) {
                asked.push_back("taken");
                // "abc" has the three letters the first validator wants and is refused only here,
                // so the second toast must come from this validator.
                return t == "ab" || t == "abc";
            },
            "Taken", "That name is taken")
        .Show();
    EXPECT_TRUE(prompt->buttons.empty()) << "no default OK on the prompt";
    EXPECT_EQ(prompt->inputField->placeholder->text(), "It is a placeholder");
    Frames(2);

    prompt->okButton->Click();
    ASSERT_EQ(Toasts().size(), 1u) << "only the first refusal speaks";
    EXPECT_EQ(Toasts()[0]->headerText->text(), "Too short");
    EXPECT_EQ(Toasts()[0]->bodyText->text(), "Use at least 3 letters");
    // The second validator is not even called once the first has refused.
    EXPECT_EQ(asked, (std::vector<std::string>{"short"}));
    EXPECT_TRUE(prompt->Visible());
    EXPECT_TRUE(done.empty());

    prompt->inputField->SetText("abc");
    prompt->okButton->Click();
    EXPECT_EQ(Toasts().back()->headerText->text(), "Taken");
    EXPECT_TRUE(prompt->Visible());

    prompt->inputField->SetText("Fairy");
    prompt->okButton->Click();
    EXPECT_EQ(done, (std::vector<std::string>{"Fairy"}));
    EXPECT_FALSE(prompt->Visible());
    prompt->UI_InputFieldOKButton();  // a double press finds no callback
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(ModalPromptFixture, TooShortCountsLettersNotBytes) {
    // In UTF-8 "ñá" is four bytes but two letters, so a byte count would accept it; "ñáé" is six
    // bytes and three letters, the shortest length accepted.
    const std::pair<const char*, bool> table[] = {{"", true}, {"ab", true}, {"abc", false},
                                                  {"ñá", true}, {"ñáé", false}};
    for (const auto& [text, refused] : table) EXPECT_EQ(InputModalWindow::IsInputEmptyOrTooShort(text), refused) << text;
}

TEST_F(ModalPromptFixture, ReturnSubmitsOnlyAFocusedNonEmptyEntry) {
    std::vector<std::string> done;
    InputModalWindow* prompt = InputModalWindow::Create(true);
    // No validator is added, so the refusal of the empty entry below belongs to the Return key
    // itself. OK takes an empty entry, as the next test shows.
    prompt->SetInputField([&](const std::string& t) { done.push_back(t); }, {}, "", "").Show();
    Frame();
    EXPECT_TRUE(prompt->inputField->isFocused()) << "the entry is focused on show";
    ReleaseReturn();
    Frames(2);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(prompt->Visible());

    prompt->inputField->SetText("Meadow");
    ReleaseReturn();
    Frames(2);
    EXPECT_EQ(done, (std::vector<std::string>{"Meadow"}));
}

TEST_F(ModalPromptFixture, EmptyValidatorListAcceptsAnEmptyEntryFromOk) {
    // Both windows share these counters, so the cancel of the second must leave done at the 1 the
    // first one gave.
    int done = 0, canceled = 0;
    InputModalWindow* prompt = InputModalWindow::Create(true);
    prompt->SetInputField([&](const std::string&) { ++done; }, [&] { ++canceled; }, "", "").Show();
    prompt->okButton->Click();
    EXPECT_EQ(done, 1);

    InputModalWindow* second = InputModalWindow::Create(true);
    second->SetInputField([&](const std::string&) { ++done; }, [&] { ++canceled; }, "x", "").Show();
    second->cancelButton->Click();
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(second->Visible());
}

TEST_F(ModalPromptFixture, RatingRoundsHalfToEven) {
    // Halves are exact in a float, so these are true ties: 2.5 gives 2 and 4.5 gives 4, where
    // rounding half up would give 3 and 5.
    const std::pair<float, int> table[] = {{2.5f, 2}, {3.5f, 4}, {4.5f, 4}, {1.5f, 2}, {3.4f, 3}, {3.6f, 4}, {5, 5}};
    for (const auto& [value, expected] : table) EXPECT_EQ(RatingModalWindow::RoundRating(value), expected) << value;
}

TEST_F(ModalPromptFixture, RatingAndDropdownAnswerAfterClosing) {
    std::vector<std::string> events;
    RatingModalWindow* rating = RatingModalWindow::Create(true);
    ASSERT_NE(rating, nullptr);
    rating->onHide.Add([&] { events.push_back("rating hidden"); });
    rating->SetSubmitCallback([&](int v) { events.push_back("rated " + std::to_string(v)); }).Show();
    EXPECT_TRUE(rating->buttons.empty()) << "its OK is its own";
    rating->ratingInput->SetValue(3.5f);
    rating->okButton->Click();

    DropdownModalWindow* list = DropdownModalWindow::Create(true);
    ASSERT_NE(list, nullptr);
    list->onHide.Add([&] { events.push_back("list hidden"); });
    list->Setup([&](int i) { events.push_back("chose " + std::to_string(i)); }, {"Forest", "City", "Beach"}).Show();
    // The index counts from zero, so 2 is the third option, "Beach", and the callback gets the
    // index, not the text.
    list->dropdown->SetValue(2);
    list->okButton->Click();

    // In both windows onHide fires before the answer, so a callback must not count on its window
    // still showing.
    EXPECT_EQ(events, (std::vector<std::string>{"rating hidden", "rated 4", "list hidden", "chose 2"}));
}

}  // namespace
