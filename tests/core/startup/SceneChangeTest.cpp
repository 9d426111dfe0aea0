/*
 * Runs scene changes in fixed steps of 0.1 s and checks what holds before, during and after them:
 * the active scene, the remembered names, the game state, the cover over the screen and the tip
 * shown. Most tests load a start-up scene through StartIn, which creates the global object, then
 * ask the scene controller for a change and step until it is over. Timing is judged by counting
 * steps, so the expected figures depend on the fixture's delta. Tests that pass an empty target
 * and false to StartIn switch off the automatic request, so that the changes they ask for are the
 * only ones.
 */
#include <algorithm>
#include <set>

#include "SpineFixture.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"

using namespace Game;

namespace {

TEST_F(SpineFixture, StartupMakesGlobalAndMovesOnToItsScene) {
    StartIn("Startup");
    ASSERT_TRUE(Global::IsReady());
    EXPECT_NE(Engine::FindGameObject("MobileLogin"), nullptr);
    EXPECT_EQ(Global::GameState(), GameState::Startup);
    // Two steps make 0.2 s, still short of the request at 0.5 s; the four after them bring it to
    // 0.6 s, just past it.
    Frames(2);
    EXPECT_TRUE(TheFader().IsCanvasEnabled());  // covered at once
    EXPECT_FALSE(Scenes().IsChangingScene());
    Frames(4);  // the request comes 0.5 s after the start
    EXPECT_TRUE(Scenes().IsChangingScene());
    RunChange();
    EXPECT_EQ(world.scenes().ActiveSceneName(), "MainMenu_Landscape");
    EXPECT_EQ(Scenes().PreviousSceneName(), "Startup");
    EXPECT_EQ(Global::GameState(), GameState::Other);
    EXPECT_FALSE(TheFader().IsCanvasEnabled());
    EXPECT_TRUE(Global::IsReady());  // survived the change
}

// A start-up controller in a scene whose name lacks "Startup" only makes sure of the global
// object with every service, stays in its scene and leaves the screen uncovered.
void ExpectOnlyGlobalMadeIn(SpineFixture& f, const char* sceneName) {
    // 20 steps are 2 s.
    f.Frames(20);  // past the request and the uncover
    EXPECT_EQ(f.world.scenes().ActiveSceneName(), sceneName);
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep the lookups
    // below from running without a global object.
    ASSERT_TRUE(Global::IsReady());
    EXPECT_EQ(Global::GameState(), GameState::Startup);
    EXPECT_NE(Global::Get<SceneController>(), nullptr);
    EXPECT_NE(Global::Get<InputController>(), nullptr);
    EXPECT_NE(Global::Get<Fader>(), nullptr);
    EXPECT_NE(Engine::FindGameObject("MobileLogin"), nullptr);
    // Matters when a second start-up controller loads while a global object already exists: it has
    // to use that one and not add its own.
    EXPECT_EQ(Engine::FindObjectsOfType<Global>().size(), 1u);
    EXPECT_FALSE(f.Scenes().IsChangingScene());
    EXPECT_FALSE(f.TheFader().IsCanvasEnabled());
    EXPECT_FLOAT_EQ(f.TheFader().Alpha(), 0.0f);
}

// The controller here keeps its default target and load flag, so only the scene's name holds back
// the request.
TEST_F(SpineFixture, AnotherSceneStartedOnItsOwnMakesGlobalAndStaysUncovered) {
    world.scenes().Register("Level_Test", [](Engine::Scene&) {
        Engine::GameObject::Create("Startup")->AddComponent<Game::StartupController>();
    });
    world.scenes().LoadScene("Level_Test");
    ASSERT_TRUE(Global::IsReady());
    EXPECT_EQ(Scenes().CurrentSceneName(), "Level_Test");
    Frames(2);
    EXPECT_TRUE(TheFader().IsCanvasEnabled());  // covered at the start, as from a start-up scene
    ExpectOnlyGlobalMadeIn(*this, "Level_Test");
}

// A start-up scene swapped for another by a plain load before its request: the request finds
// no start-up scene, and the cover still comes down.
TEST_F(SpineFixture, AStartupSceneLeftByAPlainLoadDoesNotLeaveTheScreenCovered) {
    StartIn("StartupHere");
    world.scenes().Register("Level_Test", [](Engine::Scene&) {
        Engine::GameObject::Create("Startup")->AddComponent<Game::StartupController>();
    });
    // Loaded with no step in between, so the first controller's request is still pending. The load
    // bypasses the scene controller, which therefore never reports a change.
    world.scenes().LoadScene("Level_Test");
    ExpectOnlyGlobalMadeIn(*this, "Level_Test");
}

TEST_F(SpineFixture, CoverLastsUntilTheLaterOfFourSecondsAndOneSecondAfterTheLoad) {
    struct Case {
        float loadDelay;
        float expectedUncoverStart;  // seconds after the request
    };
    // With no delay, one second after the load comes well before four seconds, so 4.0 holds. With
    // a 5 s load the later moment is 5 + 1 = 6 s, and the expected 6.2 allows 0.2 s on top of
    // that.
    for (const Case& c : {Case{0.0f, 4.0f}, Case{5.0f, 6.2f}}) {
        StartIn("StartupHere", "", false);
        world.scenes().SetAsyncLoadDelay(c.loadDelay);
        const double t0 = Engine::Time::timeAsDouble();
        double uncoverStart = -1;
        Scenes().ChangeScene("Menu_Extras");
        // The 20 s bound ends the loop if the change never does; the checks below then fail
        // instead of the test hanging.
        while (Scenes().IsChangingScene() && Engine::Time::timeAsDouble() - t0 < 20) {
            const bool covered = TheFader().Alpha() >= 0.999f;
            world.Step(kDt);
            // Alpha is compared across one step, and the first drop from full cover counts. The
            // time is read after the step, so one delta is taken off to get its beginning: a drop
            // seen at 4.1 s started at 4.0 s.
            if (covered && TheFader().Alpha() < 0.999f && uncoverStart < 0)
                uncoverStart = Engine::Time::timeAsDouble() - kDt - t0;
        }
        const double total = Engine::Time::timeAsDouble() - t0;
        EXPECT_NEAR(uncoverStart, c.expectedUncoverStart, 0.15) << "load delay " << c.loadDelay;
        // The total adds 0.2 s for the cover to clear once it starts to lift.
        EXPECT_NEAR(total, c.expectedUncoverStart + 0.2, 0.25) << "load delay " << c.loadDelay;
        EXPECT_FALSE(TheFader().IsCanvasEnabled());
        world.scenes().SetAsyncLoadDelay(0);
    }
}

TEST_F(SpineFixture, RequestsDuringAChangeAreDroppedAndNamesMove) {
    StartIn("StartupHere", "", false);
    Scenes().ChangeScene("Menu_Extras");
    Scenes().ChangeScene("Game_Loader");  // same frame: dropped
    Frames(10);
    Scenes().ChangeScene("Game_Loader");  // during the change: dropped
    RunChange();
    EXPECT_EQ(Scenes().CurrentSceneName(), "Menu_Extras");
    EXPECT_EQ(Scenes().PreviousSceneName(), "StartupHere");
    // The previous name must not become the reloaded scene itself, or going back would lead
    // nowhere new.
    Scenes().ReloadCurrentScene();
    RunChange();
    EXPECT_EQ(Scenes().PreviousSceneName(), "StartupHere");  // a reload keeps it
    Scenes().ChangeToMainMenuScene();
    RunChange();
    EXPECT_EQ(Scenes().PreviousSceneName(), "Menu_Extras");
    // Going back from the main menu uses the name checked just above, Menu_Extras.
    Scenes().ChangeToPreviousScene();
    RunChange();
    EXPECT_EQ(Scenes().CurrentSceneName(), "Menu_Extras");
}

TEST_F(SpineFixture, EndingVideoRedirect) {
    StartIn("StartupHere", "", false);
    // A reference to the live save data, so the flags set in the loop are what the scene
    // controller sees at the next request.
    auto& data = Project::SavingSystem::SaveProgressManager::Instance()->SaveData();
    struct Case {
        bool completed, seen;
        const char* request;
        const char* expected;
    };
    // Only the first case is redirected: story completed, video not yet seen and the main menu
    // requested. Each of the others breaks one of these conditions and gets the scene it asked
    // for.
    for (const Case& c : {Case{true, false, "MainMenu_Landscape", "Video_Ending"},
                          Case{true, true, "MainMenu_Landscape", "MainMenu_Landscape"},
                          Case{false, false, "MainMenu_Landscape", "MainMenu_Landscape"},
                          Case{true, false, "Menu_Extras", "Menu_Extras"},
                          Case{true, false, "Video_Ending", "Video_Ending"}}) {
        // Both flags are set anew in each round, so no case depends on what the one before left
        // behind.
        data.isBaseStoryModeCompleted = c.completed;
        data.isStoryModeCompletedVideoSeen = c.seen;
        Scenes().ChangeScene(c.request);
        RunChange();
        EXPECT_EQ(world.scenes().ActiveSceneName(), c.expected) << c.request;
    }
}

TEST_F(SpineFixture, GameplayCopyIsKeptAcrossLevelScenesAndDestroyedElsewhere) {
    StartIn("StartupHere", "", false);
    Scenes().ChangeScene("Game_Loader");
    // Checked before any step: the state and the gameplay copy change with the request, not with
    // the load.
    EXPECT_EQ(Global::GameState(), GameState::Gameplay);
    // The Ref turns false once its object is destroyed, which a plain pointer could not show; the
    // check after the last change relies on this.
    Engine::Ref<Engine::GameObject> copy(Global::Instance()->GameplayGlobalObject());
    ASSERT_TRUE(copy);
    RunChange();
    Scenes().ChangeScene("Game_Editor");
    EXPECT_EQ(Global::GameState(), GameState::LevelEditor);
    // The same object and not an equal one, so whatever the copy holds carries over from one level
    // scene to the next.
    EXPECT_EQ(Global::Instance()->GameplayGlobalObject(), copy.Get());
    RunChange();
    // Holding "Game" is not enough to count as a level scene: with "Startup" in the name as well,
    // the copy goes and the state becomes Other.
    Scenes().ChangeScene("GameStartupTest");  // holds both "Game" and "Startup"
    RunChange();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(Global::IsGameplayLoaded());
    EXPECT_EQ(Global::GameState(), GameState::Other);
}

TEST_F(SpineFixture, ExternalLoadingHoldsTheCoverFrameByFrame) {
    StartIn("StartupHere", "", false);
    Scenes().ChangeScene("Game_Loader");
    Frames(3);
    Scenes().SetExternalLoading(true);
    Frames(100);  // 10 s: far past the usual 4.2 s
    EXPECT_TRUE(Scenes().IsChangingScene());
    EXPECT_TRUE(TheFader().Alpha() >= 0.999f);
    Scenes().SetExternalLoading(false);
    // At most four steps of 0.1 s may follow the release, with 0.01 to spare for rounding; a fifth
    // would give 0.5. The time already spent under the cover is not waited for again.
    EXPECT_LE(RunChange(), 0.41f);
}

TEST_F(SpineFixture, UnregisteredSceneEndsTheChangeAndUncovers) {
    StartIn("StartupHere", "", false);
    Engine::LogCapture log;
    bool finished = false;
    Scenes().onSceneChangedProcessFinished.Add([&] { finished = true; });
    Scenes().ChangeScene("Nowhere");
    // RunChange also returns when its 100 steps, or 10 s, are used up, so the next check is what
    // proves that the change ended.
    RunChange(100);
    EXPECT_FALSE(Scenes().IsChangingScene());
    EXPECT_TRUE(finished);
    EXPECT_FALSE(TheFader().IsCanvasEnabled());
    EXPECT_EQ(Scenes().CurrentSceneName(), "StartupHere");
    EXPECT_EQ(world.scenes().ActiveSceneName(), "StartupHere");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Nowhere"));
}

TEST_F(SpineFixture, TipsShowEachKeyOnceBeforeAnyRepeats) {
    StartIn("StartupHere", "", false);
    auto& seen = Project::SavingSystem::SaveProgressManager::Instance()->SaveData().tipsSeen;
    // A set drops duplicates, so a size of 3 after three changes means three different tips, one
    // for each key of the fixture.
    std::set<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Scenes().ChangeScene(i % 2 ? "Menu_Extras" : "MainMenu_Landscape");
        RunChange();
        shown.insert(seen.back());
    }
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(seen.size(), 3u);
    // With all three keys seen, the fourth change has to clear the list before it records its own
    // tip, which leaves one entry.
    Scenes().ChangeScene("Menu_Extras");
    RunChange();
    EXPECT_EQ(seen.size(), 1u);  // the seen list started over
}

TEST_F(SpineFixture, TipTextIsTranslatedAndEmptyWithoutKeys) {
    // Used without a global object: picking and translating a tip needs only the keys and the
    // table loaded in SetUp.
    Game::TipsController tips;
    EXPECT_EQ(tips.GetTip(), "");
    // A single key leaves nothing to choose between, so the expected text is certain.
    tips.keys = {"TIP_B"};
    EXPECT_EQ(tips.GetTip(), "Tip B");
    tips.keys = {"TIP_MISSING"};
    Game::TipsController other;
    other.keys = {"TIP_MISSING"};
    // The message names the bare key, though the table lists its terms with "Tips/" in front.
    EXPECT_EQ(other.GetTip(), "No translation found for key: TIP_MISSING");
}

}  // namespace
