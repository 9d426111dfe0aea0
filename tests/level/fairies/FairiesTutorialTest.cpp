// The fairies during the first-level tutorial: held back until the tutorial's fairy step shows
// (unless the level's other goals were met when it loaded), and the last find opens the
// all-fairies message, which holds input and completes the fairies' objective when closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/input/InputController.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/tutorial/TutorialPopUpController.h"
#include "tests/level/fairies/FairiesFixture.h"

namespace FairiesTest {
namespace {

// Runs the fairies controller with its tutorial and goal questions answered by lambdas, so each
// test decides whether a tutorial is on and whether the other goals count as met. OpenWithTutorial
// builds the scene and fires the load event last; the tests then carry the mushroom and let time
// pass before they read the result. InputHeld and objectiveCompleted show the two effects that
// closing the message has outside the controller.
class FairiesTutorialTest : public FairiesFixture {
protected:
    void SetUp() override {
        withLoader = true;
        FairiesFixture::SetUp();
    }
    // The scene with the tutorial running and its fairy step not done yet.
    void OpenWithTutorial(bool otherGoalsMet) {
        Open("Game_Loader");
        step = Engine::GameObject::Create("FairiesStep")->AddComponent<Game::TutorialPopUpController>();
        controller->fairyTutorial = step;
        controller->hooks.isTutorialActive = [] { return true; };
        controller->hooks.areAllObjectsFound = [otherGoalsMet] { return otherGoalsMet; };
        controller->hooks.areAllSnapsCompleted = [otherGoalsMet] { return otherGoalsMet; };
        // A counter instead of a flag, so completing the objective twice would show as 2.
        controller->hooks.completeFairiesObjective = [this] { ++objectiveCompleted; };
        item = Place("Forest_Mushroom", {-3, -2}, "mushroom");
        ASSERT_NE(item, nullptr);
        SetupFairies({"mushroom"});
        ASSERT_NE(loader, nullptr);
        // Fired last because the step, the hooks and the fairies must be in place by now: this is
        // when the other goals decide whether the fairies are held back.
        loader->onLevelLoadFinished.Invoke();
    }
    static bool InputHeld() {
        const auto keys = Game::Global::Get<Game::InputController>()->StopKeys();
        return std::count(keys.begin(), keys.end(), FairiesController::kCompletedInputKey) > 0;
    }

    Game::TutorialPopUpController* step = nullptr;
    Game::Entity* item = nullptr;
    int objectiveCompleted = 0;
};

TEST_F(FairiesTutorialTest, FairiesWaitForTheTutorialsFairyStep) {
    OpenWithTutorial(false);
    EXPECT_TRUE(controller->IsDisabledBecauseTutorial());
    EXPECT_FALSE(controller->MarkerOf(*item)->gameObject().activeSelf()) << "the marker is hidden";
    // The carry itself succeeds while the fairies are held back, so the zero count below comes
    // from the hold and not from a failed move.
    ASSERT_TRUE(Carry(*item, {2, 0.5f}));
    StepFor(2.0f);
    EXPECT_EQ(controller->FairiesFoundCount(), 0);

    step->onShow.Invoke();
    EXPECT_FALSE(controller->IsDisabledBecauseTutorial());
    EXPECT_TRUE(controller->MarkerOf(*item)->gameObject().activeSelf());
    ASSERT_TRUE(Carry(*item, {-2, 0.5f}));
    StepFor(2.0f);
    EXPECT_EQ(found, std::vector<std::string>{"mushroom"});
}

TEST_F(FairiesTutorialTest, WithTheOtherGoalsMetTheFairiesAreNotHeldBack) {
    OpenWithTutorial(true);
    EXPECT_FALSE(controller->IsDisabledBecauseTutorial());
    ASSERT_TRUE(Carry(*item, {2, 0.5f}));
    StepFor(2.0f);
    EXPECT_EQ(controller->FairiesFoundCount(), 1);
}

TEST_F(FairiesTutorialTest, TheLastFindOpensTheMessageAndTheObjectiveCompletesWhenItCloses) {
    OpenWithTutorial(true);
    std::vector<std::string> order;
    // Notes whether the window exists when the event fires; the plain "all" expected below means
    // the event comes before the window can be fetched.
    controller->onAllFairiesFound.Add([&] { order.push_back(controller->CongratulationsWindow() ? "all, open" : "all"); });
    controller->onCongratulationsWindowClose.Add([&] { order.push_back("closed"); });
    ASSERT_TRUE(Carry(*item, {2, 0.5f}));
    StepFor(2.0f);
    Game::SimpleModalWindow* window = controller->CongratulationsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(InputHeld());
    EXPECT_EQ(objectiveCompleted, 0);
    // No time is stepped after this, so the close event, the release of input and the objective
    // must all happen inside Close.
    window->Close();
    EXPECT_EQ(order, (std::vector<std::string>{"all", "closed"}));
    EXPECT_FALSE(InputHeld());
    EXPECT_EQ(objectiveCompleted, 1);
    EXPECT_EQ(controller->CongratulationsWindow(), nullptr);
}

TEST_F(FairiesTutorialTest, WithoutTheTutorialTheLastFindCompletesTheObjectiveAtOnce) {
    OpenWithTutorial(true);
    // Swapped after the load, so the answer that counts is the one given when the last fairy is
    // found.
    controller->hooks.isTutorialActive = [] { return false; };
    ASSERT_TRUE(Carry(*item, {2, 0.5f}));
    StepFor(2.0f);
    EXPECT_EQ(controller->CongratulationsWindow(), nullptr);
    EXPECT_EQ(objectiveCompleted, 1);
}

}  // namespace
}  // namespace FairiesTest
