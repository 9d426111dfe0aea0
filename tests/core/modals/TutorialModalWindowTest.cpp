// The tutorial bubble: a mask click closes it and presses the highlighted button for real
// (unless mask clicks are blocked), and the guide character is walked out and home only by
// the window that walked it last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/modals/BasicTutorialModalWindow.h"
#include "core/modals/ModalWindowTemplates.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "tests/core/input/InputControllerFixture.h"

using namespace Game;

namespace {

struct TutorialWindowFixture : InputControllerFixture {
    Engine::LogCapture quiet;  // no audio manager here
    std::vector<std::string> guide;

    void SetUp() override {
        InputControllerFixture::SetUp();
        RegisterModalWindowTemplates();
        ModalWindowCharacters::hasGuide = [] { return true; };
        ModalWindowCharacters::walkGuideTo = [this](Engine::GameObject* target, int look) {
            guide.push_back("to " + target->GetName() + " facing " + std::to_string(look));
        };
        ModalWindowCharacters::walkGuideHome = [this] { guide.push_back("home"); };
    }
    // The hooks hold a pointer to this fixture and would outlive it, so a later call would reach a
    // destroyed object if they were not cleared.
    void TearDown() override { ModalWindowCharacters::ClearAll(); }
};

TEST_F(TutorialWindowFixture, MaskClickClosesThenPressesTheButtonBehind) {
    auto* behind = Engine::GameObject::Create("Play")->AddComponent<Engine::Button>();
    std::vector<std::string> events;
    behind->onClick.Add([&] { events.push_back("play pressed"); });

    BasicTutorialModalWindow* w = BasicTutorialModalWindow::Create(false);
    ASSERT_NE(w, nullptr);
    w->onHide.Add([&] { events.push_back("hidden"); });
    w->SetButtonToInvokeEvents(behind)
        .SetAdditionalEventsToInvoke([&] { events.push_back("more"); })
        .SetBlockMaskButton(true)
        .Show();
    Frames(2);
    w->maskButton->Click();
    EXPECT_TRUE(events.empty()) << "blocked: the bubble stays and nothing is replayed";
    EXPECT_TRUE(w->Visible());

    w->SetBlockMaskButton(false);
    w->maskButton->Click();
    // The bubble hides first, so the highlighted button acts with the bubble out of the way; the
    // additional events come last.
    EXPECT_EQ(events, (std::vector<std::string>{"hidden", "play pressed", "more"}));
}

TEST_F(TutorialWindowFixture, GuideWalksOnlyWhenAskedAndTheLastWalkerBringsItHome) {
    auto* target = Engine::GameObject::Create("Shop");
    BasicTutorialModalWindow* ignored = BasicTutorialModalWindow::Create(true);
    // Neither call moves the guide: the first does not ask for it, the second has no target to
    // walk to.
    ignored->SetTazmira(false, target, 1).SetTazmira(true, nullptr, 1);
    EXPECT_FALSE(ignored->tazmiraMoved);
    // A window that never moved the guide must not send it home either.
    ignored->Close();
    EXPECT_TRUE(guide.empty());

    BasicTutorialModalWindow* older = BasicTutorialModalWindow::Create(true);
    older->SetTazmira(true, target, -1).Show();
    BasicTutorialModalWindow* newer = BasicTutorialModalWindow::Create(true);
    newer->SetTazmira(true, target, 1).Show();
    // The newer window walked the guide last, so this close adds nothing to the list, and only the
    // newer one's close brings it home.
    older->Close();
    EXPECT_EQ(guide, (std::vector<std::string>{"to Shop facing -1", "to Shop facing 1"}))
        << "the older window leaves the guide where the newer one put it";
    newer->Close();
    EXPECT_EQ(guide.back(), "home");
}

TEST_F(TutorialWindowFixture, LayersAndBubblePlacement) {
    BasicTutorialModalWindow* w = BasicTutorialModalWindow::Create(true);
    // The dark layer and the blocking layer are switched separately, so a window can block the
    // scene without dimming it.
    w->SetDarkBackground(false).SetBlockWindow(true).SetContainerWidth(640).SetButtonsAlignment(
        Engine::TextAnchor::MiddleRight);
    EXPECT_FALSE(w->darkBackground->activeSelf());
    EXPECT_TRUE(w->blockBackground->activeSelf());
    EXPECT_FLOAT_EQ(w->popupRectTransform->sizeDelta().x, 640);
    EXPECT_EQ(w->buttonsLayoutGroup->childAlignment, Engine::TextAnchor::MiddleRight);
}

}  // namespace
