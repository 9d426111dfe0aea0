// The fairies filled in by the level build: a story level opened behind its scene change hands
// its fairies and the saved finds to the scene's fairies, whose counter and markers follow.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level/fairies/FairiesController.h"
#include "level/fairies/FairyAmountDisplay.h"
#include "level/fairies/FairyObjectVisuals.h"
#include "level/database/DesignedLevelMetaData.h"
#include "tests/level/loading/LevelLoaderFixture.h"

namespace LevelTest {
namespace {

using Game::Fairies::FairiesController;

// The scene builder registered in SetUp puts the entity registry, the level loader and the fairies
// into Game_Loader. The one test then opens the level twice with different saved finds and reads
// the result from the fairies controller, the counter and the markers. The saved progress must be
// in place before the scene change starts, because the level is loaded while that change is
// stepped. Each pass returns to the menu, so the next one gets a newly built scene.
class FairiesLoaderTest : public LevelLoaderFixture {
protected:
    void SetUp() override {
        LevelLoaderFixture::SetUp();
        world.scenes().Register("Game_Loader", [this](Engine::Scene&) {
            auto* registryObject = Engine::GameObject::Create("InstancedEntities");
            registry = registryObject->AddComponent<Game::InstancedEntities>();
            registry->entitiesDatabase = database;
            BuildSceneParts();
            // The loader is made before the fairies are added, so they can hook into its build.
            sceneLoader = MakeLoader();
            Engine::GameObject* hud = Engine::GameObject::Create("HUD");
            hud->AddComponent<Engine::RectTransform>();
            hud->AddComponent<Engine::Canvas>();
            FairiesController::AddTo(*hud);
        });
    }

    // Opens the test story level as the story map does.
    void OpenMeadow() {
        auto designed = Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow");
        ASSERT_TRUE(designed);
        Configuration().SetDesignLevel(designed);
        Scenes().ChangeScene("Game_Loader");
        // The limit of 400 frames keeps a change that never ends from hanging the test.
        for (int frames = 0; Scenes().IsChangingScene() && frames < 400; ++frames) world.Step(kDt);
        ASSERT_NE(sceneLoader.Get(), nullptr);
        ASSERT_FALSE(sceneLoader->IsLoading());
    }

    // A missing counter gives a text that no case expects, so the comparison fails readably
    // instead of following a null pointer.
    static std::string Counter() {
        auto* display = Engine::FindObjectOfType<Game::Fairies::FairyAmountDisplay>();
        return display && display->label ? display->label->text() : "<no counter>";
    }
};

TEST_F(FairiesLoaderTest, TheBuildSetsUpTheLevelsFairiesWithTheSavedFinds) {
    struct Case {
        const char* name;
        std::vector<std::string> saved;
        const char* counter;
        int markers;
    };
    for (const Case& c : {Case{"none found yet", {}, "0 / 1", 1}, Case{"found before", {"tray-1"}, "1 / 1", 0}}) {
        SCOPED_TRACE(c.name);
        auto progress = Save().GetLevelProgress("00000000-0000-4000-8000-0000000000f1");
        progress->foundFairiesInstanceGuids = c.saved;
        // Replaces the whole list, so the save holds just this level's entry, with its finds
        // overwritten for each case.
        Save().levels = {progress};
        OpenMeadow();
        FairiesController* fairies = FairiesController::Instance();
        ASSERT_NE(fairies, nullptr);
        // Saved finds do not shorten this list: the fairy is in it in both cases, and only the
        // counter and markers differ.
        EXPECT_EQ(fairies->AllFairies(), std::vector<std::string>{"tray-1"});
        EXPECT_EQ(Counter(), c.counter);
        EXPECT_EQ(static_cast<int>(Engine::FindObjectsOfType<Game::Fairies::FairyObjectVisuals>().size()), c.markers);
        if (c.markers) {
            Game::Entity* tray = Game::InstancedEntities::Get("tray-1");
            ASSERT_NE(tray, nullptr);
            EXPECT_NE(fairies->MarkerOf(*tray), nullptr);
        }
        // With a single fairy, no markers means all are found: false in the first case, true in
        // the second.
        EXPECT_EQ(fairies->AreAllFairiesFound(), c.markers == 0);
        Scenes().ChangeScene("MainMenu_Landscape");
        for (int frames = 0; Scenes().IsChangingScene() && frames < 400; ++frames) world.Step(kDt);
    }
}

}  // namespace
}  // namespace LevelTest
