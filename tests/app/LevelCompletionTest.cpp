// A story level played to its end in the real play scene: every hidden object, snap and fairy
// found, then the level-completed popup 3 s later (drawn into the tests' output), whose
// confirm button leads back to the main menu because the next story level still asks for
// more objectives than the player has met.
#include <string>

#include "core/modals/SimpleModalWindow.h"
#include "core/saving/SaveProgressManager.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "level/completion/LevelCompletedMessage.h"
#include "level/fairies/FairiesController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/loading/LevelLoader.h"
#include "level/snaps/PhotoSetsManager.h"
#include "tests/app/GameSceneFixture.h"

namespace {

using Game::Tutorials::LevelCompletedMessage;

class LevelCompletionTest : public GameSceneFixture {
protected:
    // Long waits in coarse steps: the timings are game time, and fewer frames draw faster.
    static constexpr float kWaitDt = 0.1f;
    void Seconds(float s) { Frames(static_cast<int>(s / kWaitDt + 0.5f), kWaitDt); }
    Game::SceneController& Scenes() { return *Game::Global::Get<Game::SceneController>(); }
};

TEST_F(LevelCompletionTest, TheSecondLevelCompletedOffersTheWayBackToTheMenu) {
    ASSERT_TRUE(StartGameInLevel("Forest_02", [] {
        const auto* loader = Game::LevelEditor::LevelLoader::Instance();
        return loader && loader->CurrentLevelData() && !loader->IsLoading();
    }));
    auto* message = Engine::FindObjectOfType<LevelCompletedMessage>();
    ASSERT_NE(message, nullptr);
    auto* hidden = Game::Scripts::HiddenSystem::HiddenObjectsController::Instance();
    auto* snaps = Game::ThumbnailCreatorUtilities::PhotoSetsManager::Instance();
    auto* fairies = Game::Fairies::FairiesController::Instance();
    ASSERT_TRUE(hidden && snaps && fairies);

    for (int i = 0; i < 20 && !hidden->AreAllObjectsFound(); ++i) {
        hidden->DEBUG_FindNextHiddenObject();
        Seconds(0.5f);
    }
    ASSERT_TRUE(hidden->AreAllObjectsFound());
    for (int i = 0; i < 10 && !fairies->AreAllFairiesFound(); ++i) {
        fairies->DEBUG_FoundNextFairy();
        Seconds(2.5f);
    }
    ASSERT_TRUE(fairies->AreAllFairiesFound());
    EXPECT_EQ(message->Window(), nullptr) << "the snaps are still open";
    for (int i = 0; i < 10 && !snaps->AreAllSnapsCompleted(); ++i) {
        snaps->DEBUG_CompleteNextSnap();
        Seconds(9);  // the completion sequence gives input back after 8.2 s
    }
    ASSERT_TRUE(snaps->AreAllSnapsCompleted());
    for (int i = 0; i < 600 && !message->Window(); ++i) Frame();
    Game::SimpleModalWindow* popup = message->Window();
    ASSERT_NE(popup, nullptr);
    Seconds(1);  // the show animation
    EXPECT_EQ(popup->headerText->text(), "Level complete!");
    ASSERT_EQ(popup->buttons.size(), 2u);
    EXPECT_EQ(popup->buttons[1]->text->text(), "Main Menu");
    Shot("level_completed_popup.png");

    popup->buttons[1]->Click();
    for (int i = 0; i < 900 && (Scenes().IsChangingScene() ||
                                Engine::SceneManager::Current().ActiveSceneName() != "MainMenu_Landscape");
         ++i)
        Frame();
    EXPECT_EQ(Engine::SceneManager::Current().ActiveSceneName(), "MainMenu_Landscape");
    const auto& save = Project::SavingSystem::SaveProgressManager::Instance()->SaveData();
    EXPECT_FALSE(save.isBaseStoryModeCompleted);
}

}  // namespace
