// Once the main story is completed, the way to the main menu leads through the story-ending
// scene exactly once: the scene records the ending as seen (in the save file too) and goes on
// to the main menu by itself, so the player is never left there.
#include <string>
#include <vector>

#include "core/saving/SaveProgressManager.h"
#include "engine/object/Scene.h"
#include "tests/app/GameSceneFixture.h"

namespace {

class EndingVideoTest : public GameSceneFixture {
protected:
    Game::SceneController& Scenes() { return *Game::Global::Get<Game::SceneController>(); }
    Project::SavingSystem::SaveData& Save() { return Project::SavingSystem::SaveProgressManager::Instance()->SaveData(); }
    // Steps until no change runs and the active scene is name (at most a minute of game time).
    bool ReachScene(const std::string& name) {
        for (int i = 0; i < 3600; ++i) {
            if (!Scenes().IsChangingScene() && Engine::SceneManager::Current().ActiveSceneName() == name) return true;
            Frame();
        }
        return false;
    }
};

TEST_F(EndingVideoTest, TheCompletedStoryShowsTheEndingOnceAndReturnsToTheMenu) {
    ASSERT_TRUE(StartGameIn("MainMenu_Landscape", [] { return true; }));
    std::vector<std::string> changes;
    auto noted = Scenes().onPrepareSceneLoading.Subscribe([&](const std::string& name) { changes.push_back(name); });
    Save().isBaseStoryModeCompleted = true;

    Scenes().ChangeToMainMenuScene();
    ASSERT_TRUE(ReachScene("Video_Ending"));
    EXPECT_TRUE(Save().isStoryModeCompletedVideoSeen);
    Shot("ending_stand_in.png");
    ASSERT_TRUE(ReachScene("MainMenu_Landscape"));
    EXPECT_EQ(changes, (std::vector<std::string>{"Video_Ending", "MainMenu_Landscape"}));

    const auto file = Project::SavingSystem::SaveCore::Read<Project::SavingSystem::SaveData>(
        Project::SavingSystem::SaveProgressManager::SaveFilePath());
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->isStoryModeCompletedVideoSeen);

    // Seen once: the menu opens directly from now on.
    changes.clear();
    Scenes().ChangeToMainMenuScene();
    ASSERT_TRUE(ReachScene("MainMenu_Landscape"));
    EXPECT_EQ(changes, std::vector<std::string>{"MainMenu_Landscape"});
}

}  // namespace
