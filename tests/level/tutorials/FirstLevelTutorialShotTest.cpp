// The first story level opened as the story map opens it, with the play scene's tutorial
// controller and steps on its HUD: the tutorial runs there (and not in the second level), and
// its first step's bubble, with the guide beside it, is drawn over the level into the test
// output for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/MusicController.h"
#include "core/input/InputController.h"
#include "core/modals/ModalWindowCharacters.h"
#include "core/modals/ModalWindowTemplates.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/startup/Global.h"
#include "core/startup/SystemStartup.h"
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/anim/AnimationAssetKinds.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/render/AnimatedSpriteProperties.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/utils/BoundsExtension.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LevelLoader.h"
#include "level/tutorials/FirstLevelSteps.h"
#include "level/tutorials/TutorialsController.h"
#include "tests/support/HeadlessDevice.h"
#include "world/characters/CharacterTemplates.h"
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

using Game::Tutorials::TutorialsController;

// The size is shared by the hidden device, the camera framing and the picture, so the three agree
// on the aspect ratio.
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 0.1f;

// The graphics device is opened once for the whole suite. The world, the save folder and the
// database belong to one test, with SetUp filling them and TearDown putting back the state kept
// outside the fixture.
class FirstLevelTutorial : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("first level tutorial", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }

    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so Shoot can dereference device_
        // without a check of its own.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        dataDir = std::filesystem::temp_directory_path() / "ff-first-level-tutorial";
        // A run that was cut short may have left a save here, and its finished tutorials would
        // change what this level shows. The folder is emptied before startup runs.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(dataDir.string());
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::RegisterZoneAssetKinds();
        Game::RegisterCharacterAssetKinds();
        Engine::RegisterAnimationAssetKinds();
        Engine::RegisterAnimatedSpriteProperties();
        database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        ASSERT_TRUE(database);
        Game::EntityTemplates::RegisterAll();
        Game::ZoneBackdrops::RegisterAll();
        Game::CharacterTemplates::RegisterAll();
        Game::RegisterModalWindowTemplates();
        // A fixed seed makes the random draws repeat from run to run, so that pictures can be
        // compared.
        Engine::Random::Seed(1207);
        world.resources().Register("Global", [](Engine::GameObject& root) { BuildGlobal(root); });
        world.resources().Register("Gameplay", [](Engine::GameObject&) {});
        // This registers the builder without running it: the scene is built when Open changes to
        // it. By then the database that BuildPlayScene passes on must be loaded, which is why it
        // is loaded above.
        world.scenes().Register("Game_Loader", [this](Engine::Scene&) { BuildPlayScene(); });
        // Startup comes after the registrations above, and Global must be ready afterwards because
        // Open takes the level configuration and the scene controller from it.
        Game::SystemStartup::ManualExecute();
        ASSERT_TRUE(Game::Global::IsReady());
    }
    void TearDown() override {
        // Characters, ambient light, language and asset root are static or shared state that would
        // outlast this fixture's world, so they are reset by hand for the tests that follow.
        Game::ModalWindowCharacters::ClearAll();
        Engine::RenderSystem::SetAmbient(Engine::Color::White());
        Engine::Localization::Instance().Reset();
        Engine::Assets::SetRoot("");
        std::filesystem::remove_all(dataDir);
    }

    static void BuildGlobal(Engine::GameObject& root) {
        StoryLevelScene::BuildGlobal(root, StoryLevelScene::Input::With);
    }

    // The play scene's parts that the tutorial meets: the level's items and zone, the camera,
    // the loader, the HUD with the characters, and the tutorial controller with its steps.
    void BuildPlayScene() {
        StoryLevelScene::BuildLevelWorld(database);
        auto* loader = Engine::GameObject::Create("LevelLoader")->AddComponent<Game::LevelEditor::LevelLoader>();
        // The camera is looked up at each call instead of being captured, so the hook keeps no
        // pointer to it, and without a main camera the call does nothing.
        loader->hooks.setTargetOrthographicSize = [](float size) {
            if (auto* camera = Engine::Camera::Main()) camera->SetOrthographicSize(size);
        };
        auto* hud = Engine::GameObject::Create("HUD");
        hud->AddComponent<Engine::RectTransform>();
        auto* canvas = hud->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
        canvas->SetSortingOrder(10);
        auto* scaler = hud->AddComponent<Engine::CanvasScaler>();
        scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1920, 1080});
        // At this picture size the match value makes no difference: 1280/1920 and 720/1080 are
        // both two thirds, so the HUD is scaled by two thirds either way.
        scaler->SetMatchWidthOrHeight(0.5f);
        Game::CharacterTemplates::PlaceInScene(*hud, true);
        // The controller is added with the first level's name whichever level is opened. In the
        // second level it is therefore present too, and has to decide by itself not to run.
        TutorialsController::AddTo(*hud, "Forest_01");
    }

    // The level is put into the configuration before the scene change, as the scene's builder is
    // given no level itself. The world is then stepped until the change is over, for at most 2000
    // frames, which is 200 seconds of game time.
    void Open(const char* levelName) {
        const auto level = Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>(levelName);
        ASSERT_TRUE(level);
        Game::Global::Get<Game::LevelEditor::LevelConfiguration>()->SetDesignLevel(level);
        auto* scenes = Game::Global::Get<Game::SceneController>();
        scenes->ChangeScene("Game_Loader");
        for (int frame = 0; scenes->IsChangingScene() && frame < 2000; ++frame) world.Step(kDt);
    }

    // The holder is looked up by name at each call, because a scene change replaces the objects
    // and older step pointers must not be used after it. Inactive steps are asked for too, since
    // the second level is expected to have them switched off. Without a holder the list is empty.
    std::vector<Game::TutorialPopUpController*> Steps() {
        std::vector<Game::TutorialPopUpController*> steps;
        if (auto* holder = Engine::FindGameObject(Game::Tutorials::FirstLevelSteps::kHolderName))
            for (auto* step : holder->GetComponentsInChildren<Game::TutorialPopUpController>(true)) steps.push_back(step);
        return steps;
    }

    void Shoot(const std::string& file) { StoryLevelScene::Shoot(world, *device_, kWidth, kHeight, file, kDt); }

    Engine::World world;
    std::filesystem::path dataDir;
    std::shared_ptr<Game::EntitiesDatabase> database;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(FirstLevelTutorial, TheFirstStoryLevelShowsItsFirstStepAndTheSecondRunsNoTutorial) {
    Open("Forest_01");
    TutorialsController* controller = TutorialsController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsTutorialActive());
    EXPECT_TRUE(controller->ShouldShowWelcomeMessage());
    const auto steps = Steps();
    ASSERT_FALSE(steps.empty());
    for (auto* step : steps) EXPECT_TRUE(step->gameObject().activeInHierarchy()) << step->gameObject().GetName();

    // The whole level in view, as play opens it framed.
    {
        // The first item's bounds replace the default ones. Growing the view from a zero box would
        // pull the world's origin into the picture even when no item stands there.
        Engine::Bounds view{};
        bool firstItem = true;
        for (const auto& ref : *Game::InstancedEntities::Instance()->Elements()) {
            // An entry may no longer point to a living item.
            if (!ref.Get()) continue;
            const Engine::Bounds b =
                Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(ref.Get()->gameObject());
            if (firstItem) view = b;
            view.Encapsulate(b);
            firstItem = false;
        }
        auto* camera = Engine::Camera::Main();
        camera->transform().SetPosition({view.center.x, view.center.y, -10});
        // The orthographic size is half the view's height, so the half width is converted by
        // 720/1280. With extents of 16 by 5 the width asks for 9, which beats 5, and the margin
        // makes it 10.35. The product is taken in float before the division, so the two int
        // constants never divide each other.
        camera->SetOrthographicSize(std::max(view.extents.y, view.extents.x * kHeight / kWidth) * 1.15f);
    }

    // What the step's trigger does once the welcome message has closed.
    Game::TutorialPopUpController* first = steps.front();
    first->Show();
    // Twenty steps of 0.1 make two seconds.
    for (int i = 0; i < 20; ++i) world.Step(kDt);  // the bubble pops in, the guide walks over
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(first->Key(), "tutorial_FirstLevel_HiddenObjects");
    // Taken before ForceClose, while the bubble is still up.
    Shoot("first_level_tutorial_step.png");
    first->ForceClose();
    world.Step(kDt);
    // Closing the step has to leave its key in the save, although it was closed by code and not by
    // a player.
    EXPECT_TRUE(Project::SavingSystem::SaveProgressManager::Instance()->SaveData().tutorials.IsDone(first->Key()));

    // The same world and save go on into the second level. The controller and the steps are
    // fetched again because those of the first scene are gone.
    Open("Forest_02");
    controller = TutorialsController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->IsTutorialActive());
    for (auto* step : Steps()) EXPECT_FALSE(step->gameObject().activeInHierarchy());
}

}  // namespace
