// Modal windows on a world with the input service: buttons in order, every button closing its
// window after its action, the default OK, back presses shared between open windows, toasts'
// own close, and the confirmation piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization/VennickLocalization.h"
#include "core/modals/ConfirmationWindowEvent.h"
#include "core/modals/LoadingModalWindow.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/modals/SimpleToastModalWindow.h"
#include "core/modals/ToastModalWindow.h"
#include "engine/base/Log.h"
#include "engine/input/VirtualMouse.h"
#include "tests/core/input/InputControllerFixture.h"

using namespace Game;

namespace {

// A window class whose template nobody registered.
struct Unregistered : ModalWindow<Unregistered> {
    // Create reports this name in the error log when it finds no template, and the last test looks
    // for the same text there.
    static constexpr const char* kTypeName = "NoSuchWindow";
};

// Adds time, back presses and event recording to the input world. The back tests with parameters
// build on it too, so a change to a helper reaches them as well.
struct ModalWindowFixture : InputControllerFixture {
    Engine::LogCapture quiet;  // no audio manager here: the popup sound only logs

    void SetUp() override {
        InputControllerFixture::SetUp();
        RegisterModalWindowTemplates();
    }
    // Turns seconds into whole frames, rounded to the nearest. The cast alone would cut a quotient
    // of 14.999 down to 14, while adding 0.5 first gives 15. Zero seconds run no frame at all.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    void PressBack() {
        Back(Now() + 1);
        // A press reaches the windows one frame after it is made, so a single frame could end
        // before they have answered.
        Frames(3);
    }
    // Subscribes before the caller shows the window, so the first "shown" is recorded too. The
    // lambdas keep the raw events and name pointers, so both must live as long as the window can
    // still show or hide. A failed Create is passed on as null for the caller to check.
    template <class W>
    W* Open(bool ignorable, std::vector<std::string>* events = nullptr, const char* name = "") {
        W* w = W::Create(ignorable);
        if (w && events) {
            w->onShow.Add([events, name] { events->push_back(std::string(name) + " shown"); });
            w->onHide.Add([events, name] { events->push_back(std::string(name) + " hidden"); });
        }
        return w;
    }
    static std::vector<std::string> Labels(const SimpleModalWindow& w) {
        std::vector<std::string> out;
        for (const auto& b : w.buttons) out.push_back(b->text->text());
        return out;
    }
};

TEST_F(ModalWindowFixture, CreateMakesAHiddenNamedWindowAtTheRoot) {
    SimpleModalWindow* w = SimpleModalWindow::Create(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->gameObject().GetName(), "SimpleModalWindow");
    // No parent means the window stands at the root of the scene.
    EXPECT_EQ(w->gameObject().parentObject(), nullptr);
    EXPECT_FALSE(w->Visible());
    EXPECT_TRUE(w->Ignorable());
    EXPECT_TRUE(w->closeButton->gameObject().activeSelf());
    EXPECT_TRUE(w->backgroundButton->interactable());
    // Changing the flag after creation must update both ways out together, the cross and the click
    // on the background.
    w->SetIgnorable(false);
    EXPECT_FALSE(w->closeButton->gameObject().activeSelf()) << "the cross shows only when the window can be dismissed";
    EXPECT_FALSE(w->backgroundButton->interactable());
    // A second window comes from the same template.
    EXPECT_NE(SimpleModalWindow::Create(false), nullptr);
}

TEST_F(ModalWindowFixture, ButtonsKeepTheirOrderAndEachClosesItsWindowAfterItsAction) {
    // A press closes the window, so each button gets a window of its own. The fourth, unlabelled
    // button is there for its label and place and is not pressed.
    for (int pressed = 0; pressed < 3; ++pressed) {
        SCOPED_TRACE(pressed);
        std::vector<std::string> events;
        SimpleModalWindow* w = Open<SimpleModalWindow>(true, &events, "window");
        ASSERT_NE(w, nullptr);
        w->SetHeader("Modal With Buttons")
            .SetBody("Here goes body")
            .AddButton("Yes", [&] { events.push_back("Yes pressed"); }, ModalButtonType::Success)
            .AddButton("No", [&] { events.push_back("No pressed"); }, ModalButtonType::Danger)
            .AddButton("Cancel", {}, ModalButtonType::Normal)
            .AddButton("", {}, ModalButtonType::Normal)
            .Show();
        EXPECT_EQ(Labels(*w), (std::vector<std::string>{"Yes", "No", "Cancel", ModalWindowButton::kUnlabelledMark}))
            << "a button without a label shows a check mark";
        const auto& row = w->buttonsRoot->children();
        // Fatal on a mismatch, because the loop below uses the row's index on the buttons list as
        // well.
        ASSERT_EQ(row.size(), 4u);
        // Compares object identity, so the row on screen must hold the very buttons of the list,
        // in the same order.
        for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i].get(), &w->buttons[i]->gameObject());
        EXPECT_EQ(w->buttons[1]->ButtonType, ModalButtonType::Danger);
        Frames(2);

        // The raw pointer w dangles once the window is destroyed, while the Ref turns false, so
        // only the Ref can be asked after the wait.
        Engine::Ref<SimpleModalWindow> ref(w);
        w->buttons[static_cast<std::size_t>(pressed)]->Click();
        // The action comes before the hide, the reverse of the prompt windows, whose answer
        // follows onHide. "Cancel" has no action and leaves only the two window events.
        const std::vector<std::vector<std::string>> expected = {
            {"window shown", "Yes pressed", "window hidden"},
            {"window shown", "No pressed", "window hidden"},
            {"window shown", "window hidden"}};
        EXPECT_EQ(events, expected[static_cast<std::size_t>(pressed)]);
        EXPECT_FALSE(w->Visible());
        // The two waits lie on either side of the one-second mark: at 0.75 s the window must still
        // exist, at 1.25 s it must be gone.
        Seconds(0.75f);
        EXPECT_TRUE(ref) << "the hide animation plays for a second";
        Seconds(0.5f);
        EXPECT_FALSE(ref) << "destroyed a second after closing";
    }
}

TEST_F(ModalWindowFixture, DefaultOkButtonOnlyWhenTheWindowHasNone) {
    SimpleModalWindow* plain = SimpleModalWindow::Create(true);
    // The default button is added by Show, so whatever decides about it, a button of one's own or
    // the flag below, has to be set before.
    plain->Show();
    EXPECT_EQ(Labels(*plain), (std::vector<std::string>{"OK"}));
    EXPECT_EQ(plain->buttons[0]->ButtonType, ModalButtonType::Normal);

    SimpleModalWindow* withOwn = SimpleModalWindow::Create(true);
    withOwn->AddButton("Sure", {}, ModalButtonType::Warning).Show();
    EXPECT_EQ(Labels(*withOwn), (std::vector<std::string>{"Sure"}));

    SimpleModalWindow* none = SimpleModalWindow::Create(true);
    none->disableAllButtons = true;
    none->Show();
    EXPECT_TRUE(none->buttons.empty());

    // A button press closes the window even without an action.
    int hides = 0;
    // This window has stayed open while the other two were shown, and its default OK has no
    // action, so the count of 1 comes from the press alone.
    plain->onHide.Add([&] { ++hides; });
    plain->buttons[0]->Click();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(plain->Visible());
}

// ---- back ----

struct BackCase {
    const char* name;
    // Decides what back does when there is no Danger button: an ignorable window closes, any other
    // stays open.
    bool ignorable;
    bool withDanger;
    // Time between Show and the press. At 0 the window is too fresh to react to back; at 0.5 it
    // reacts.
    float secondsAfterShow;
    // A back press carries one token that the open screens share. A window that takes it leaves
    // nothing for the others, even when the window itself stays open.
    bool tokenTaken;
    bool closes;
    // Back works as a press of the Danger button, so its action must run, and the window closes
    // even if it is not ignorable.
    bool dangerRan;
};
// GoogleTest finds this overload by its argument type and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class ModalBackTest : public ModalWindowFixture, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ModalBackTest, OneBackPress) {
    const BackCase& c = GetParam();
    bool dangerRan = false, okRan = false;
    SimpleModalWindow* w = SimpleModalWindow::Create(c.ignorable);
    // The Normal button is present in all cases, so each of them also checks that back leaves it
    // alone.
    w->AddButton("OK", [&] { okRan = true; }, ModalButtonType::Normal);
    if (c.withDanger) w->AddButton("Cancel", [&] { dangerRan = true; }, ModalButtonType::Danger);
    // Back is pressed on the frame after the wait; the press reaches windows one frame later.
    Frame();
    w->Show();
    Seconds(c.secondsAfterShow);
    Back(Now());
    Frames(1);
    // The helper tells whether a token is left, the table whether it was taken, hence the
    // negation.
    EXPECT_EQ(input->HasBackTokenLeft(), !c.tokenTaken);
    EXPECT_EQ(!w->Visible(), c.closes);
    EXPECT_EQ(dangerRan, c.dangerRan);
    EXPECT_FALSE(okRan) << "back never presses a normal button";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ModalBackTest, ::testing::Values(
    BackCase{"TooSoonLeavesTheTokenForAnotherScreen", true, true, 0.0f, false, false, false},
    BackCase{"IgnorableWithoutDangerClosesWithoutAnyAction", true, false, 0.5f, true, true, false},
    BackCase{"NotIgnorableWithoutDangerTakesTheTokenAndStays", false, false, 0.5f, true, false, false},
    BackCase{"DangerButtonIsPressed", false, true, 0.5f, true, true, true}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ModalWindowFixture, TwoOpenWindowsOneBackPressClosesOneWindow) {
    std::vector<std::string> events;
    SimpleModalWindow* first = Open<SimpleModalWindow>(true, &events, "first");
    SimpleModalWindow* second = Open<SimpleModalWindow>(true, &events, "second");
    first->Show();
    second->Show();
    Seconds(0.5f);
    // Drops the two "shown" entries, so the lists below hold hides only.
    events.clear();

    PressBack();
    EXPECT_EQ(events, (std::vector<std::string>{"first hidden"})) << "the window that subscribed first takes it";
    EXPECT_TRUE(second->Visible());
    // The first window used up the token, which is why the second, though ignorable as well, stays
    // open until the next press brings a new one.
    EXPECT_FALSE(input->HasBackTokenLeft());

    PressBack();
    EXPECT_EQ(events, (std::vector<std::string>{"first hidden", "second hidden"}));
}

TEST_F(ModalWindowFixture, AWindowWithoutButtonsRowIgnoresBack) {
    SimpleModalWindow* w = SimpleModalWindow::Create(true);
    w->AddButton("OK").Show();
    // Called after Show, so the window loses buttons it already had. It then leaves the token
    // untouched, unlike a window that keeps its buttons and takes the token without closing.
    w->DisableAllButtons();
    Seconds(0.5f);
    PressBack();
    EXPECT_TRUE(w->Visible());
    EXPECT_TRUE(input->HasBackTokenLeft());
}

// ---- the other windows ----

TEST_F(ModalWindowFixture, ToastsCloseThemselvesAfterTheirDelayUnlessItIsZero) {
    ToastModalWindow* timed = ToastModalWindow::Create(true);
    timed->SetHeader("Hey!").SetBody("Hello there! This is a toast modal window.").SetDelay(3).Show();
    ToastModalWindow* kept = ToastModalWindow::Create(true);
    kept->SetDelay(0).Show();
    SimpleToastModalWindow* simple = SimpleToastModalWindow::Create(true);
    simple->SetDelay(1).Show();
    EXPECT_TRUE(timed->buttons.empty()) << "toasts show no OK button";

    // At 1.25 s only the one-second toast is due. The next wait brings the total to 3.25 s, past
    // the delay of 3, and the last to 13.25 s, where the toast with delay 0 must still be open.
    Seconds(1.25f);
    EXPECT_FALSE(simple->Visible());
    EXPECT_TRUE(timed->Visible());
    Seconds(2.0f);
    EXPECT_FALSE(timed->Visible());
    Seconds(10.0f);
    EXPECT_TRUE(kept->Visible());
}

TEST_F(ModalWindowFixture, ToastIconFollowsTheLookAndHidesWithoutAPicture) {
    ToastModalWindow* t = ToastModalWindow::Create(true);
    // Three separate empty sprites are enough, since the test compares pointers and draws nothing.
    t->positiveSprite = std::make_shared<Engine::Sprite>();
    t->negativeSprite = std::make_shared<Engine::Sprite>();
    t->warningSprite = std::make_shared<Engine::Sprite>();
    // The order of the rows matters: the value outside the enum comes right after Success, so an
    // unchanged icon means the positive sprite. After Danger or Warning the expected sprite would
    // be another one.
    const std::pair<ModalButtonType, std::shared_ptr<Engine::Sprite>> table[] = {
        {ModalButtonType::Danger, t->negativeSprite},
        {ModalButtonType::Warning, t->warningSprite},
        {ModalButtonType::Normal, t->positiveSprite},
        {ModalButtonType::Success, t->positiveSprite},
        {static_cast<ModalButtonType>(7), t->positiveSprite}};  // outside: unchanged
    for (const auto& [type, sprite] : table) {
        t->SetIcon(type);
        EXPECT_EQ(t->iconImage->sprite(), sprite) << static_cast<int>(type);
    }
    ToastModalWindow* bare = ToastModalWindow::Create(true);
    // The picture is removed before Show, because it is Show that turns the icon object on or off.
    bare->iconImage->SetSprite(nullptr);
    bare->Show();
    EXPECT_FALSE(bare->iconImage->gameObject().activeSelf());
    t->Show();
    EXPECT_TRUE(t->iconImage->gameObject().activeSelf());
}

TEST_F(ModalWindowFixture, LoadingWindowHasNoButtonsAndSurvivesBack) {
    // Not ignorable and without a Danger button, so back finds no way to close it; the code that
    // opened it has to call Close.
    LoadingModalWindow* w = LoadingModalWindow::Create(false);
    w->SetHeader("Waiting").Show();
    EXPECT_TRUE(w->buttons.empty());
    Seconds(0.5f);
    PressBack();
    EXPECT_TRUE(w->Visible());
    w->Close();
    EXPECT_FALSE(w->Visible());
}

TEST_F(ModalWindowFixture, ConfirmationBackPressCancelsAndOkConfirms) {
    auto* confirm = Engine::GameObject::Create("Confirm")->AddComponent<ConfirmationWindowEvent>();
    std::vector<std::string> answers;
    confirm->onCanceled.Add([&] { answers.push_back("canceled"); });
    confirm->onConfirmed.Add([&] { answers.push_back("confirmed"); });

    confirm->Show();
    // Show does not hand its window to the test, so it is looked up by type. That works while only
    // one SimpleModalWindow exists.
    auto* w = Engine::FindObjectOfType<SimpleModalWindow>();
    ASSERT_NE(w, nullptr);
    // Compared with the translation, not with the English text, so the test holds in whatever
    // language is in use.
    EXPECT_EQ(w->headerText->text(), Project::Localization::VennickLocalization::GetTranslation("", "Are you sure?", true));
    EXPECT_EQ(Labels(*w), (std::vector<std::string>{"Cancel", "Ok"}));
    // The Danger type is what makes a back press count as cancel.
    EXPECT_EQ(w->buttons[0]->ButtonType, ModalButtonType::Danger);
    Seconds(0.5f);
    PressBack();
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled"}));
    EXPECT_FALSE(w->Visible());

    // The closed window lives on for a second. Waiting 1.5 s makes sure the lookup below finds the
    // new window and not the old one.
    Seconds(1.5f);
    confirm->Show();
    auto* again = Engine::FindObjectOfType<SimpleModalWindow>();
    ASSERT_NE(again, nullptr);
    again->buttons[1]->Click();
    EXPECT_EQ(answers, (std::vector<std::string>{"canceled", "confirmed"}));
}

// ---- gamepad accept ----

// The accept on a Switch pad reads the UI hits at the pointer when it comes, whatever hits
// the last touch test left behind: on the panel it does nothing, off the window it presses the
// Normal buttons.
TEST_F(ModalWindowFixture, GamepadAcceptReadsTheHitsWhereThePointerIsNow) {
    // Each case moves the pointer between the two places, so the old hits and the true ones always
    // call for opposite results.
    struct Case {
        const char* name;
        Engine::Vec2 before;  // where the pointer was at the last touch test
        Engine::Vec2 atPress;
        // Also tells whether the window closes, since OK is the one button that may run.
        bool okRuns;
    };
    const Engine::Vec2 panel{640, 360}, corner{40, 40};
    auto* pointer = Engine::GameObject::Create("Pointer")->AddComponent<Engine::VirtualMouse>();
    script().ConnectGamepad(1, 0, Engine::GamepadLayout::Switch);
    Frame();
    input->PlayerInput()->autoSwitch = false;  // keep the forced schemes
    for (const Case& c : {Case{"LeftTheWindowForThePanel", corner, panel, false},
                          Case{"LeftThePanelForTheBackground", panel, corner, true}}) {
        SCOPED_TRACE(c.name);
        bool okRan = false, cancelRan = false;
        // Not ignorable, so a press off the panel cannot simply dismiss the window; if it closes,
        // OK was pressed.
        SimpleModalWindow* w = SimpleModalWindow::Create(false);
        w->AddButton("Cancel", [&] { cancelRan = true; }, ModalButtonType::Danger);
        w->AddButton("OK", [&] { okRan = true; }, ModalButtonType::Normal);
        w->Show();
        Seconds(0.5f);

        // The touch scheme refreshes the hit list, so these frames fill it with what lies under
        // the first position.
        input->ForceControlScheme(ControlScheme::MobileTouch);
        pointer->SetPosition(c.before);
        Frames(2);
        const auto hitNames = [this] {
            std::string names;
            // A hit holds a reference that can outlive its object, so hits whose object is gone
            // are skipped.
            for (const auto& hit : input->LastPointerRaycastResults())
                if (auto* go = hit.gameObject.Get()) names += go->GetName() + " ";
            return names;
        };
        const std::string stale = hitNames();
        // An empty list would make the comparison below pass without proving that old hits were
        // kept.
        ASSERT_FALSE(stale.empty());

        input->ForceControlScheme(ControlScheme::SwitchGamepad);
        pointer->SetPosition(c.atPress);
        Frames(2);
        // The pointer has moved but the list still describes the old place, so an accept that
        // trusted the list would give the wrong result in both cases.
        ASSERT_EQ(hitNames(), stale) << "the pad's frames leave the list alone";
        // The release is stamped after the press, and the frames that follow give both time to be
        // handled.
        script().PadButton(Now() + 1, 0, Engine::GamepadButton::Confirm, true)
            .PadButton(Now() + 2, 0, Engine::GamepadButton::Confirm, false);
        Frames(4);
        EXPECT_EQ(okRan, c.okRuns);
        EXPECT_EQ(w->Visible(), !c.okRuns);
        EXPECT_FALSE(cancelRan);
        // The panel case leaves its window open. It is closed here and given time to be destroyed,
        // so that it cannot lie under the pointer in the next case.
        if (w->Visible()) w->Close();
        Seconds(1.5f);
    }
}

TEST_F(ModalWindowFixture, MissingTemplateGivesNoWindowAndNoCrash) {
    // Create returns null when there is no template, so callers must check the result before they
    // chain calls on it.
    EXPECT_EQ(Unregistered::Create(true), nullptr);
    EXPECT_TRUE(quiet.Contains(Engine::LogLevel::Error, "NoSuchWindow"));
}

}  // namespace
