// A tutorial step: when Show refuses, the completion key it records, the input it holds while
// shown, and what happens when the step dies while its bubble is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/modals/ModalWindowCharacters.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/tutorial/BasicTutorialStepWindow.h"
#include "core/tutorial/TutorialEvent.h"
#include "core/tutorial/TutorialPopUpController.h"
#include "core/tutorial/TutorialStepWindow.h"
#include "engine/data/Localization.h"
#include "engine/object/Resources.h"
#include "tests/core/wallet/WalletFixture.h"

using namespace Game;

namespace {

// Stands in for the tutorial window: opens at once and remembers what it was given.
class FakeTutorialWindow : public TutorialStepWindow {
public:
    // Held as a copy, so a case can still read the body and the button flag after Open has
    // returned.
    TutorialWindowSettings settings;
    bool open = false;

    // State is stored before onShow is raised, so a listener that asks IsOpen or reads the
    // settings during the notice already sees the new values.
    void Open(const TutorialWindowSettings& s) override {
        settings = s;
        open = true;
        onShow.Invoke();
    }
    void Close() override {
        // Closing a closed window stops here, so onHide is raised once per opening, even when a
        // hide listener calls Close again.
        if (!open) return;
        open = false;
        onHide.Invoke();
    }
    bool IsOpen() const override { return open; }
};

// Adds to the wallet world what a step needs: a text for its body, a window factory that counts
// its calls, and a guide character that a case can switch off.
class TutorialStepTest : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        // Tab-separated, with a header row of language codes. The term joins the category and body
        // given by MakeStep, so "Tutorial" and "WELCOME" resolve to "Find the lamp".
        Engine::Localization::Instance().LoadTable(
            "Term\ten\tes\nTutorial/WELCOME\tFind the lamp\tEncuentra la lámpara\n");
        // The count shows whether Show got as far as asking for a window, which is how a refusal
        // is told from a window that opened and closed.
        TutorialStepWindow::SetFactory([this] {
            ++windowsMade;
            return Engine::GameObject::Create("TutorialWindow")->AddComponent<FakeTutorialWindow>();
        });
        ModalWindowCharacters::ClearAll();
        // Reads the field at call time, so flipping guidePresent in the middle of a case takes
        // effect at the next Show.
        ModalWindowCharacters::hasGuide = [this] { return guidePresent; };
    }
    void TearDown() override {
        // The factory and the guide test are static and capture this fixture. Left in place, they
        // would be called by a later test through a dead pointer.
        TutorialStepWindow::SetFactory({});
        ModalWindowCharacters::ClearAll();
        WalletFixture::TearDown();
    }

public:  // reached by the cases' arrange steps
    using WalletFixture::Data;
    // The object name matters: the completion key is built from it, so "WelcomeStep" gives
    // "tutorial_WelcomeStep". Saving and input options keep their defaults unless the case sets
    // them.
    TutorialPopUpController* MakeStep(const std::string& name) {
        auto* step = Engine::GameObject::Create(name)->AddComponent<TutorialPopUpController>();
        step->body = "WELCOME";
        step->localizationCategory = "Tutorial";
        return step;
    }
    // Valid only while the fake factory is installed. The case that uses the game's own bubble
    // casts dynamically instead.
    FakeTutorialWindow* WindowOf(TutorialPopUpController* step) {
        return static_cast<FakeTutorialWindow*>(step->Window());
    }

    int windowsMade = 0;
    bool guidePresent = true;
};

// One reason for Show to refuse. The steps are plain function pointers, so their lambdas cannot
// capture and must reach the fixture through the parameter; that is why the members they use are
// public.
struct RefusalCase {
    const char* name;
    void (*arrange)(TutorialStepTest&, TutorialPopUpController&);
    bool laterShowWorks;  // after the cause is lifted
    void (*lift)(TutorialStepTest&, TutorialPopUpController&);
};

TEST_F(TutorialStepTest, ShowRefusesSilentlyAndOnlyLaterRefusalsCanPassLater) {
    const std::vector<RefusalCase> cases = {
        {"completed before, kept in the save",
         [](TutorialStepTest& t, TutorialPopUpController& s) {
             s.individualSave = true;
             t.Data().tutorials.Add(s.Key());
             t.guidePresent = false;  // the saved key is tested first: no later change helps
         },
         false, [](TutorialStepTest& t, TutorialPopUpController&) { t.guidePresent = true; }},
        {"no guide character yet", [](TutorialStepTest& t, TutorialPopUpController&) { t.guidePresent = false; }, true,
         [](TutorialStepTest& t, TutorialPopUpController&) { t.guidePresent = true; }},
        {"inactive step", [](TutorialStepTest&, TutorialPopUpController& s) { s.gameObject().SetActive(false); }, true,
         [](TutorialStepTest&, TutorialPopUpController& s) { s.gameObject().SetActive(true); }},
        {"required step not done",
         [](TutorialStepTest& t, TutorialPopUpController& s) {
             // The required step saves individually, so its key can later appear in the record and
             // satisfy the dependency.
             auto* other = t.MakeStep("FirstStep");
             other->individualSave = true;
             s.requiresOtherTutorialToBeFinished = other;
         },
         true,
         [](TutorialStepTest& t, TutorialPopUpController& s) {
             // The key is written straight into the record. Showing the other step would make a
             // window of its own and spoil the expected count of one.
             t.Data().tutorials.Add(s.requiresOtherTutorialToBeFinished->Key());
         }},
        {"required step that never saves",
         [](TutorialStepTest& t, TutorialPopUpController& s) {
             // individualSave is left unset here, so there is no recorded key to wait for and
             // lifting has nothing to change.
             s.requiresOtherTutorialToBeFinished = t.MakeStep("UnsavedStep");
         },
         false, [](TutorialStepTest&, TutorialPopUpController&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys recorded by an earlier row must not decide this one, so the record, the guide and
        // the count all start afresh.
        Data() = {};
        guidePresent = true;
        windowsMade = 0;
        // The row's name goes into the object name, which gives every row its own completion key.
        auto* step = MakeStep(std::string("Step_") + c.name);
        c.arrange(*this, *step);
        // Cleared after arranging, so that the error count below covers Show alone.
        log.Clear();
        step->Show();
        EXPECT_EQ(windowsMade, 0);
        // A refusal must not use up the one showing a step has; otherwise the second Show below
        // could not succeed in the rows that expect it.
        EXPECT_FALSE(step->AlreadyShown());
        EXPECT_FALSE(step->IsActive());
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        c.lift(*this, *step);
        step->Show();
        EXPECT_EQ(windowsMade, c.laterShowWorks ? 1 : 0);
        EXPECT_EQ(step->IsActive(), c.laterShowWorks);
        // A step that did open is closed again, so that its input hold does not reach into the
        // next row.
        if (auto* w = WindowOf(step)) w->Close();
    }
}

TEST_F(TutorialStepTest, AStepShowsOnceHoldsInputAndRecordsItsKeyWhenHidden) {
    auto* step = MakeStep("WelcomeStep");
    step->individualSave = true;
    step->blockButtons = true;
    // Wired like a scene object: the field is set before the relay's created step runs.
    auto* relayObject = Engine::GameObject::Create("Relay");
    relayObject->SetActive(false);
    auto* relay = relayObject->AddComponent<TutorialEvent>();
    relay->tutorial = step;
    relayObject->SetActive(true);
    std::vector<std::string> order;
    // Samples the input state inside the notice itself, since checking after Show or Close returns
    // would not reveal the order of the two.
    auto s1 = step->onShow.Subscribe([&] { order.push_back(input->IsActive() ? "shown/active" : "shown/held"); });
    auto s2 = step->onHide.Subscribe([&] { order.push_back(input->IsActive() ? "hidden/active" : "hidden/held"); });
    auto s3 = relay->onShow.Subscribe([&] { order.push_back("relay shown"); });
    auto s4 = relay->onHide.Subscribe([&] { order.push_back("relay hidden"); });

    step->Show();
    auto* window = WindowOf(step);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->settings.body, "Find the lamp");
    EXPECT_TRUE(window->settings.disableAllButtons);
    EXPECT_TRUE(step->IsActive());
    // The hold on the input uses the same string as the completion key, so two steps with
    // different names hold it independently.
    EXPECT_EQ(input->StopKeys(), (std::vector<std::string>{"tutorial_WelcomeStep"}));
    // Being shown is not being done: the key is recorded when the window hides.
    EXPECT_FALSE(step->IsDone());

    window->Close();
    EXPECT_FALSE(step->IsActive());
    EXPECT_TRUE(input->IsActive());
    EXPECT_TRUE(step->IsDone());
    EXPECT_EQ(Data().tutorials.doneTutorialsList, (std::vector<std::string>{"tutorial_WelcomeStep"}));
    // The input is held only after onShow has run; hiding resumes it before onHide.
    // (the relay subscribed first, so it hears each notice first)
    EXPECT_EQ(order, (std::vector<std::string>{"relay shown", "shown/active", "relay hidden", "hidden/active"}));
    // Recorded without writing the file at once.
    EXPECT_FALSE(std::filesystem::exists(root / "saves" / "savedata.save"));

    // Once per life, even if the save were cleared.
    Data().tutorials.doneTutorialsList.clear();
    // With the list emptied, the saved key can no longer be the reason for refusing. The step's
    // own memory of having been shown is, and the count stays at 1.
    step->Show();
    EXPECT_EQ(windowsMade, 1);
}

TEST_F(TutorialStepTest, DestroyingAShownStepReleasesInputRecordsItAndClosesTheBubble) {
    auto* step = MakeStep("GrabStep");
    step->individualSave = true;
    int hides = 0;
    auto sub = step->onHide.Subscribe([&] { ++hides; });
    step->Show();
    // A Ref, because the window is looked at again after the step that opened it has been
    // destroyed.
    Engine::Ref<FakeTutorialWindow> window = WindowOf(step);
    ASSERT_FALSE(input->IsActive());

    Engine::Destroy(&step->gameObject());
    world.Step(0.05f);
    EXPECT_TRUE(input->IsActive());
    EXPECT_TRUE(input->StopKeys().empty());
    EXPECT_EQ(Data().tutorials.doneTutorialsList, (std::vector<std::string>{"tutorial_GrabStep"}));
    // Closing the bubble on the way out must not raise a second hide notice on top of the one for
    // the dying step.
    EXPECT_EQ(hides, 1);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(TutorialStepTest, StepsWithoutSaveOrInputHoldStayOutOfBoth) {
    auto* step = MakeStep("HintStep");
    // Input is held by default, so the hold has to be switched off. Saving is off unless asked
    // for, which is why no key is recorded below.
    step->blockInput = false;
    step->Show();
    EXPECT_TRUE(input->IsActive());
    step->ForceClose();
    EXPECT_FALSE(step->IsActive());
    EXPECT_FALSE(step->IsDone());
    EXPECT_TRUE(Data().tutorials.doneTutorialsList.empty());
    step->ForceClose();  // a closed window is left alone
}

TEST_F(TutorialStepTest, WithoutTheBubbleTemplateTheStepLogsAndStaysAvailable) {
    // Removes the fake factory without registering the game's templates, so no window can be made.
    TutorialStepWindow::SetFactory({});
    auto* step = MakeStep("LonelyStep");
    step->Show();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "The tutorial bubble window could not be created"));
    // The failed attempt does not count as a showing, and the input is not left held with no
    // window to release it.
    EXPECT_FALSE(step->AlreadyShown());
    EXPECT_TRUE(input->IsActive());
}

TEST_F(TutorialStepTest, TheGamesBubbleShowsTheStepAndClosingItEndsTheStep) {
    TutorialStepWindow::SetFactory({});
    // Must follow the removal of the fake factory, so that the window comes from the game's own
    // templates.
    RegisterModalWindowTemplates();
    auto* step = MakeStep("BubbleStep");
    step->individualSave = true;
    step->Show();
    world.Step(0.05f);
    auto* relay = dynamic_cast<BasicTutorialStepWindow*>(step->Window());
    ASSERT_NE(relay, nullptr);
    ASSERT_TRUE(relay->window);
    EXPECT_TRUE(relay->IsOpen());
    EXPECT_TRUE(step->IsActive());
    EXPECT_FALSE(input->IsActive());
    step->ForceClose();
    // Thirty steps of 0.05 s give 1.5 s, enough for the closing bubble to finish and remove
    // itself.
    for (int i = 0; i < 30; ++i) world.Step(0.05f);
    EXPECT_FALSE(step->IsActive());
    EXPECT_TRUE(input->IsActive());
    EXPECT_TRUE(step->IsDone());
    EXPECT_EQ(step->Window(), nullptr);  // the bubble destroyed itself after closing
}

TEST_F(TutorialStepTest, ReenablingAnElementScalesItBackIn) {
    auto* step = MakeStep("RevealStep");
    auto* hidden = Engine::GameObject::Create("ShopButton");
    // An uneven scale other than 1 shows that the element returns to its own size: x must end at 2
    // and z at 1.
    hidden->transform().SetLocalScale({2, 2, 1});
    hidden->SetActive(false);
    step->disabledObjectUntilTutorial = hidden;
    step->ReenableTutorialElement();
    EXPECT_TRUE(hidden->activeSelf());
    // Checked before the world steps: the element is active at once but starts from nothing, so it
    // does not flash at full size.
    EXPECT_FLOAT_EQ(hidden->transform().localScale().x, 0);
    for (int i = 0; i < 20; ++i) world.Step(0.05f);
    EXPECT_FLOAT_EQ(hidden->transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(hidden->transform().localScale().z, 1);
}

}  // namespace
