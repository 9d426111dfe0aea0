// The first-level tutorial: in which levels it runs, the welcome message after the level-name
// banner (gameplay input held while it shows, its key recorded once), and the completion
// recorded only when every goal of the level is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/saving/SaveCore.h"
#include "engine/base/Log.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/loading/LevelLoaderFixture.h"
#include "level/tutorials/TutorialsController.h"

namespace LevelTest {
namespace {

using Game::Tutorials::TutorialsController;

// The same guid names the metadata file in the controller's list and the metadata given to Build,
// which is what makes the level a listed one.
constexpr const char* kFirstGuid = "6f1d0a52-8d1c-4c8e-9a57-0f3b0b2c1a01";

// One cup, which is also the hidden object, is enough: these tests vary the metadata and the save,
// not the level's content.
std::shared_ptr<const LevelData> OneCupLevel() {
    auto level = std::make_shared<LevelData>();
    level->entities = {Item(kCup, "cup-1")};
    level->hiddenObjects.definitionsGuid = {kCup};
    return level;
}

std::shared_ptr<const LevelMetaData> MetaOf(const char* guid) {
    auto meta = std::make_shared<LevelMetaData>();
    meta->guid = guid;
    return meta;
}

// Counting, instead of asking whether the key is there, also catches a key recorded twice.
long CountOf(const std::vector<std::string>& keys, const std::string& key) {
    return std::count(keys.begin(), keys.end(), key);
}

class TutorialsTest : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        Game::RegisterModalWindowTemplates();
        input = Engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
        loader = MakeLoader();
        holder = Engine::GameObject::Create("Steps");
        controller = Engine::GameObject::Create("Tutorials")->AddComponent<TutorialsController>();
        controller->tutorialsHolder = holder;
        // The matching level stands second, so a controller that looked at the first entry alone
        // would fail these tests.
        controller->levelsMetaDataToIncludeTutorial = {Game::LevelEditor::LevelTextAsset("levels/other.lmeta"),
                                                       Game::LevelEditor::LevelTextAsset(
                                                           std::string("levels/") + kFirstGuid + ".lmeta")};
        controller->onLoaded.Add([this] { ++loaded; });
        controller->onWelcomeMessageShow.Add([this] { events.push_back("welcome shown"); });
        controller->onWelcomeMessageHide.Add([this] { events.push_back("welcome hidden"); });
        // The tests invoke this event themselves in place of a real level-name banner, so they
        // choose the moment the welcome message falls due.
        controller->SetLevelNameIntroDisplay(bannerHidden);
        // The loader calls Setup during a build, and there the controller decides whether the
        // tutorial runs. The list and the holder must be set before the first Build.
        loader->hooks.setupTutorial = [this] { controller->Setup(); };
        // The holder starts switched off, so finding it on after a build shows that the controller
        // did it.
        holder->SetActive(false);
    }

    // A null meta stands for a level without metadata. On return the build has run and the
    // controller has decided.
    void Build(std::shared_ptr<const LevelMetaData> meta) {
        loader->Load(OneCupLevel(), std::move(meta));
        RunBuild(*loader);
    }
    // The save as it reads back from its file.
    std::vector<std::string> KeysOnDisk() {
        auto* saves = Project::SavingSystem::SaveProgressManager::Instance();
        saves->Load();
        return saves->SaveData().tutorials.doneTutorialsList;
    }
    // A reference, so that a test can also set the finished keys before a build.
    std::vector<std::string>& Keys() { return Save().tutorials.doneTutorialsList; }

    Game::InputController* input = nullptr;
    LevelLoader* loader = nullptr;
    Engine::GameObject* holder = nullptr;
    TutorialsController* controller = nullptr;
    Engine::Event<> bannerHidden;
    std::vector<std::string> events;
    int loaded = 0;
};

TEST_F(TutorialsTest, RunsOnlyInAListedLevelWhoseTutorialIsNotDone) {
    struct Case {
        const char* name;
        const char* guid;  // null: a level without metadata (online, new)
        std::vector<std::string> done;
        bool active, welcome;
    };
    // Running and welcoming are separate answers: with the welcome key alone in the save, the
    // tutorial runs without its message. The last two guids differ from the listed one, one of
    // them just in letter case, since the comparison is exact.
    const std::vector<Case> cases = {
        {"the first level, fresh", kFirstGuid, {}, true, true},
        {"the first level, tutorial done", kFirstGuid, {TutorialsController::tutorialKey}, false, false},
        {"the first level, welcome closed before", kFirstGuid, {TutorialsController::welcomeMessageKey}, true, false},
        {"an own level", "00000000-0000-4000-8000-0000000000aa", {}, false, false},
        {"a guid only differing in case", "6F1D0A52-8D1C-4C8E-9A57-0F3B0B2C1A01", {}, false, false},
        {"an online level without metadata", nullptr, {}, false, false},
    };
    // All cases share one controller. The second case therefore also checks that a tutorial
    // running from the first is switched off again, holder included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the build, because the decision reads the save during it.
        Keys() = c.done;
        // The counter runs on over all the cases, so the difference is what is checked.
        const int loadedBefore = loaded;
        Build(c.guid ? MetaOf(c.guid) : nullptr);
        EXPECT_EQ(loaded, loadedBefore + 1) << "one decision a build";
        EXPECT_EQ(controller->IsTutorialActive(), c.active);
        EXPECT_EQ(holder->activeSelf(), c.active);
        EXPECT_EQ(controller->ShouldShowWelcomeMessage(), c.welcome);
        EXPECT_EQ(Keys(), c.done) << "deciding records nothing";
    }
}

TEST_F(TutorialsTest, WelcomeFollowsTheBannerHoldsInputAndIsRecordedOnce) {
    Build(MetaOf(kFirstGuid));
    EXPECT_EQ(controller->Window(), nullptr) << "nothing before the banner has gone";

    bannerHidden.Invoke();
    Game::SimpleModalWindow* window = controller->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"welcome shown"}));
    EXPECT_EQ(input->StopKeys(), (std::vector<std::string>{TutorialsController::kWelcomeInputKey}));
    EXPECT_TRUE(window->setMentor) << "the mentor stands beside it";
    bannerHidden.Invoke();
    EXPECT_EQ(controller->Window(), window) << "no second message over the first";

    Frames(5);
    // No frame passes between this call and the checks below: the notice, the release of input and
    // the recorded key must all come from within Close.
    window->Close();
    EXPECT_EQ(events, (std::vector<std::string>{"welcome shown", "welcome hidden"}));
    EXPECT_TRUE(input->StopKeys().empty());
    EXPECT_EQ(CountOf(Keys(), TutorialsController::welcomeMessageKey), 1);
    EXPECT_EQ(CountOf(KeysOnDisk(), TutorialsController::welcomeMessageKey), 1) << "written at once";

    // Restarting the level: the tutorial still runs, the welcome is not due again.
    loader->Restart();
    // Restart needs its build run to the end as well, and the controller decides anew during it.
    RunBuild(*loader);
    EXPECT_TRUE(controller->IsTutorialActive());
    bannerHidden.Invoke();
    EXPECT_EQ(controller->Window(), nullptr);
    EXPECT_EQ(CountOf(Keys(), TutorialsController::welcomeMessageKey), 1);
}

// Leaving differs from closing: the input hold has to go with the controller, but the welcome key
// must not be recorded, so the message is shown on the next visit.
TEST_F(TutorialsTest, LeavingWithTheWelcomeUpLetsInputGoAndKeepsItDue) {
    Build(MetaOf(kFirstGuid));
    bannerHidden.Invoke();
    ASSERT_NE(controller->Window(), nullptr);
    // One frame is stepped afterwards so that the destruction is carried out before the checks.
    Engine::Destroy(&controller->gameObject());
    Frames(1);
    EXPECT_TRUE(input->StopKeys().empty()) << "gameplay input must not stay held after the level";
    EXPECT_EQ(CountOf(Keys(), TutorialsController::welcomeMessageKey), 0);
    EXPECT_EQ(TutorialsController::Instance(), nullptr);
}

// Each goal pairs an event with a condition. The event merely prompts a look at the goals, and the
// conditions decide, so the goals may be finished in any order.
TEST_F(TutorialsTest, CompletionIsRecordedOnceWhenEveryGoalIsDone) {
    Engine::Event<> hiddenMessageClosed, snapsMessageClosed, allFairiesFound;
    bool hiddenDone = false, snapsDone = false, fairiesDone = false;
    controller->AddGoal(hiddenMessageClosed, [&] { return hiddenDone; });
    controller->AddGoal(snapsMessageClosed, [&] { return snapsDone; });
    controller->AddGoal(allFairiesFound, [&] { return fairiesDone; });
    Build(MetaOf(kFirstGuid));
    const auto recorded = [&] { return CountOf(Keys(), TutorialsController::tutorialKey); };

    // The flag is set before its event, because the condition is read while the event is being
    // handled.
    hiddenDone = true;
    hiddenMessageClosed.Invoke();
    fairiesDone = true;
    allFairiesFound.Invoke();
    // Two of the three conditions hold here, so nothing may be recorded yet.
    EXPECT_EQ(recorded(), 0) << "a snap is still to do";
    snapsDone = true;
    snapsMessageClosed.Invoke();
    EXPECT_EQ(recorded(), 1) << "the snaps' message closing last completes it";
    EXPECT_EQ(CountOf(KeysOnDisk(), TutorialsController::tutorialKey), 1) << "written at once";
    // All conditions still hold and the event comes again, yet no second entry may appear.
    allFairiesFound.Invoke();
    EXPECT_EQ(recorded(), 1);
    EXPECT_TRUE(controller->IsTutorialActive()) << "it keeps running for the rest of the scene";

    // The next visit runs no tutorial.
    Build(MetaOf(kFirstGuid));
    // The key recorded above is still in the save, so this build of the same level decides against
    // the tutorial.
    EXPECT_FALSE(controller->IsTutorialActive());
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(TutorialsTest, NothingIsRecordedInALevelThatDoesNotTeach) {
    Engine::Event<> allFairiesFound;
    // The goal is met from the start, so it is the level alone that keeps the completion from
    // being recorded.
    controller->AddGoal(allFairiesFound, [] { return true; });
    Build(MetaOf("00000000-0000-4000-8000-0000000000aa"));
    allFairiesFound.Invoke();
    bannerHidden.Invoke();
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(controller->Window(), nullptr);
}

TEST_F(TutorialsTest, TheHiddenObjectsAskItWhetherTheTutorialRuns) {
    using Game::Scripts::HiddenSystem::HiddenObjectsController;
    // This checks that the function is set as soon as the controller exists. The next line calls
    // it for its answer.
    ASSERT_TRUE(HiddenObjectsController::isFirstLevelTutorialActive);
    EXPECT_FALSE(HiddenObjectsController::isFirstLevelTutorialActive()) << "not before the build decides";
    Build(MetaOf(kFirstGuid));
    EXPECT_TRUE(HiddenObjectsController::isFirstLevelTutorialActive());
    Engine::Destroy(&controller->gameObject());
    Frames(1);
    // Without the call brackets this tests whether a function is still set, not what it answers.
    // One left behind would reach into a destroyed controller.
    EXPECT_FALSE(HiddenObjectsController::isFirstLevelTutorialActive) << "no answer left behind by a gone controller";
}

TEST_F(TutorialsTest, AGoalsPublisherGoneFirstLeavesNoDanglingSubscription) {
    {
        // The event dies at the end of this block while the controller lives on, so the
        // controller's own end must not touch it to unsubscribe. The banner event below covers the
        // opposite order, where the publisher outlives the controller.
        Engine::Event<> shortLived;
        controller->AddGoal(shortLived, [] { return true; });
    }
    Engine::Destroy(&controller->gameObject());
    Frames(1);
    bannerHidden.Invoke();  // the controller is gone: nothing is called on it
    EXPECT_TRUE(Keys().empty());
}

}  // namespace
}  // namespace LevelTest
