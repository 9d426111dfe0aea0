// The first story level as the play scene shows it, built through the real loader with the
// real hidden-objects registry, its list panel open and one object found, drawn headless at
// 1280 x 720 and on a phone-sized landscape window into the test output for a look by eye.
// The cards also read what the registry holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/audio/MusicController.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/startup/Global.h"
#include "core/startup/SystemStartup.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/utils/BoundsExtension.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/database/LevelsDatabase.h"
#include "level/entitylistviews/EntityElementView.h"
#include "level/entitylistviews/HiddenObjectView.h"
#include "level/entitylistviews/HiddenObjectsListTemplates.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LevelLoader.h"
#include "tests/support/HeadlessDevice.h"
#include "world/content/EntityTemplates.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"
#include "world/zones/ZoneBackdrops.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"
#include "world/zones/ZoneTagGroup.h"
#include "tests/level/story/StoryLevelScene.h"
#include "tests/support/TestFader.h"

namespace {

using Game::Scripts::HiddenSystem::HiddenObjectsController;
using Game::UI::EntityListViews::EntityElementView;
using Game::UI::EntityListViews::HiddenObjectsListTemplates;
using Game::UI::EntityListViews::HiddenObjectView;

// Both tests run one scenario at different screen sizes: Open makes the hidden device, a fresh
// save directory and a world, and starts the game. FirstLevelWithOneFind then loads the level,
// reports one find straight to the registry, compares the cards with the registry's records and
// writes the picture. Open has to come first, because it registers the scene builder that fills
// the panel and stores the device and size that the framing and the picture use.
constexpr float kDt = 0.05f;

struct Screen {
    // Becomes part of the picture's file name, so it must be valid there and differ between tests,
    // or one picture would overwrite the other.
    const char* name;
    int width, height;
};

class PanelScreenshot : public ::testing::Test {
protected:
    // The device is stored only once it is known to exist, so a skipped run leaves both the device
    // and the world null for TearDown. The scene builders are registered before ManualExecute,
    // since the start-up needs Global to be buildable by then.
    void Open(const Screen& screen) {
        Engine::Gfx::GraphicsDevice* device = TestSupport::OpenHiddenDevice("hidden objects panel", screen.width, screen.height);
        if (!device) GTEST_SKIP() << "no graphics device here";
        device_ = device;
        screen_ = screen;
        dataDir = std::filesystem::temp_directory_path() / "ff-hidden-panel";
        // Removes what an interrupted earlier run may have left, so the level starts without old
        // progress.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(dataDir.string());
        world = std::make_unique<Engine::World>();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::RegisterZoneAssetKinds();
        Game::EntityTemplates::RegisterAll();
        Game::ZoneBackdrops::RegisterAll();
        Engine::Random::Seed(1207);
        world->resources().Register("Global", [](Engine::GameObject& root) { BuildGlobal(root); });
        world->resources().Register("Gameplay", [](Engine::GameObject&) {});
        // The builder only runs when the scene is opened, so the panel stays unfilled until then.
        // It captures the fixture, which owns the world and so outlives it.
        world->scenes().Register("Game_Loader", [this](Engine::Scene&) { BuildPlayScene(); });
        Game::SystemStartup::ManualExecute();
        ASSERT_TRUE(Game::Global::IsReady());
    }
    // Also runs after a skip, hence the null checks. The world goes before the device is closed,
    // so its objects are destroyed while the device still exists.
    void TearDown() override {
        if (world) Engine::RenderSystem::SetAmbient(Engine::Color::White());
        world.reset();
        Engine::Assets::SetRoot("");
        if (device_) TestSupport::CloseHiddenDevice(device_);
        std::filesystem::remove_all(dataDir);
    }

    static void BuildGlobal(Engine::GameObject& root) {
        StoryLevelScene::BuildGlobal(root);
    }

    // The play scene's parts the level and its panel need, in the play scene's order.
    void BuildPlayScene() {
        StoryLevelScene::BuildLevelWorld();
        auto* loader = Engine::GameObject::Create("LevelLoader")->AddComponent<Game::LevelEditor::LevelLoader>();
        Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo(loader);
        panel = HiddenObjectsListTemplates::AddTo();
    }

    // The first entry of the level list gives the name under which the level's own data is loaded.
    // A failed ASSERT leaves only this method, and the caller goes on to its own checks.
    void OpenFirstStoryLevel() {
        const auto list = Engine::Assets::Load<Game::LevelEditor::LevelsDatabase>("Main");
        ASSERT_TRUE(list && !list->Levels().empty());
        StoryLevelScene::OpenStoryLevel(
            *world, Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>(list->Levels().front().Name()), kDt);
    }

    // The cast keeps the division from being done in integers: 1280 / 720 would give 1 instead of
    // about 1.78, and 844 / 390 would give 2 instead of about 2.16.
    void FrameTheLevel() { StoryLevelScene::FrameTheLevel(static_cast<float>(screen_.width) / screen_.height); }

    void Shoot(const std::string& file) {
        StoryLevelScene::Shoot(*world, *device_, screen_.width, screen_.height, file, kDt);
    }

    // The log capture is made before the level opens, so messages from the build, the find and the
    // later steps all count in the checks at the end.
    void FirstLevelWithOneFind() {
        Engine::LogCapture log;
        OpenFirstStoryLevel();
        HiddenObjectsController* registry = HiddenObjectsController::Instance();
        ASSERT_NE(registry, nullptr);
        const auto& definitions = registry->HiddenEntityDefinitions();
        ASSERT_FALSE(definitions.empty());

        // One find of the definition that needs the most: its card shows the count moving.
        auto most = definitions.front();
        // The strict comparison keeps the earlier definition on a tie: with needs of 1, 3 and 3
        // the second is picked. If no definition needs more than one, the first stays and its card
        // should show as found at once.
        for (const auto& d : definitions)
            if (registry->GetTrackData(d.get())->amountOfInstancedToFound > registry->GetTrackData(most.get())->amountOfInstancedToFound)
                most = d;
        Game::Entity* item = nullptr;
        // Skips references whose entity is gone. The loop does not stop at a match, so the last
        // placed instance of the definition is the one found.
        for (const auto& ref : *Game::InstancedEntities::Instance()->Elements())
            if (ref.Get() && ref->Definition() == most.get()) item = ref.Get();
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(registry->RegisterFoundEntity(*item));

        // The cards read the registry: one per definition in its order, counted where more
        // than one is needed, the found one moved on.
        const auto cards = panel.list->listView->GenericElements();
        // Must hold before the loop, which uses one index for both the cards and the definitions.
        ASSERT_EQ(cards.size(), definitions.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const auto* card = dynamic_cast<const EntityElementView*>(cards[i]);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->Definition(), definitions[i].get());
            const auto* track = registry->GetTrackData(definitions[i].get());
            const auto* view = card->GetComponent<HiddenObjectView>();
            const Engine::Text* label = view->amountLabel.Get();
            // The label's object is switched off for a single item, so its text is compared only
            // when more than one is needed. One found out of three reads "1/3".
            EXPECT_EQ(label->gameObject().activeSelf(), track->amountOfInstancedToFound > 1);
            if (track->amountOfInstancedToFound > 1) {
                EXPECT_EQ(label->text(), std::to_string(track->CurrentFoundAmount()) + "/" +
                                             std::to_string(track->amountOfInstancedToFound));
            }
            // The found mark depends on the whole count: after one find of three it must still be
            // off.
            EXPECT_EQ(view->foundView->activeSelf(), track->AreAllFound());
        }
        // Nothing in this test opens the panel, so it has to be open from the scene's own building
        // and loading.
        EXPECT_TRUE(panel.animations->IsOpen()) << "open in the play scene";
        // Twenty steps of 0.05 s make one second of game time.
        for (int i = 0; i < 20; ++i) world->Step(kDt);  // the find's effect and the mark settle
        FrameTheLevel();
        Shoot(std::string("hidden_objects_panel_") + screen_.name + ".png");
        // This scene has no sound or effect services (the find logs that); the panel logs nothing.
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "list"));
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "list"));
    }

    std::unique_ptr<Engine::World> world;
    std::filesystem::path dataDir;
    // Filled by BuildPlayScene; its parts belong to the scene, so they must not be used after the
    // world is reset.
    HiddenObjectsListTemplates::Panel panel;
    Screen screen_{};
    Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(PanelScreenshot, FirstStoryLevelAt1280x720) {
    Open({"1280x720", 1280, 720});
    // A skip or failed ASSERT inside Open returns only from Open, so the test has to stop here
    // itself before it touches a missing world.
    if (IsSkipped() || HasFatalFailure()) return;
    FirstLevelWithOneFind();
}

TEST_F(PanelScreenshot, FirstStoryLevelOnAPhoneSizedWindow) {
    Open({"phone", 844, 390});
    if (IsSkipped() || HasFatalFailure()) return;
    FirstLevelWithOneFind();
}

}  // namespace
