// A story level as the play scene shows it, built through the real loader with its real snaps
// (pictures drawn at load), the hidden-objects strip along the foot of the screen and the snaps
// panel open at the top-left, then the big preview opened from a card; drawn headless at
// 1280 x 720 and on a phone-sized landscape window into the test output for a look by eye.
// The panels must not overlap, whatever the window.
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
#include "engine/data/Localization.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/utils/BoundsExtension.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/entitylistviews/HiddenObjectsListTemplates.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LevelLoader.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "level/snaps/PhotoSetsBuilder.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/snaps/RuntimePhotoSet.h"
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

using Game::ThumbnailCreatorUtilities::PhotoSetsManager;
using Game::UI::PhotoSets::PhotoSetElementView;
using Game::UI::PhotoSets::PhotoSetsListTemplates;

// Every simulated step is this long in seconds, so a run of 20 steps lets one second pass.
constexpr float kDt = 0.05f;
// A level with two snaps: the panel shows more than one card.
constexpr const char* kLevel = "Forest_02";

// The name ends up in the picture file names, for example "snap_list_phone.png". The size sets the
// hidden device, the camera's aspect and the limits the panel is checked against.
struct Screen {
    const char* name;
    int width, height;
};

// Each test calls Open first, which builds the world and runs the startup, then PanelAndPreview,
// which loads the level and does the checks. The scene builder fills strip and panel along the
// way, so neither is usable before the play scene has been built.
class SnapListScreenshot : public ::testing::Test {
protected:
    // A skip or a failed assertion in here returns from this helper only, not from the test that
    // called it, so the caller has to look at both states before going on.
    void Open(const Screen& screen) {
        Engine::Gfx::GraphicsDevice* device = TestSupport::OpenHiddenDevice("snap list", screen.width, screen.height);
        if (!device) GTEST_SKIP() << "no graphics device here";
        device_ = device;
        screen_ = screen;
        dataDir = std::filesystem::temp_directory_path() / "ff-snap-list";
        // The folder has a fixed name, so whatever an interrupted run left behind is cleared
        // before the startup can read it as saved progress.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Project::SavingSystem::SaveCore::SetPersistentDataPath(dataDir.string());
        world = std::make_unique<Engine::World>();
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Engine::Localization::Instance().Reset();
        Engine::Localization::Instance().SetLanguageStore({});
        Game::RegisterWorldAssetKinds();
        Game::RegisterZoneAssetKinds();
        Game::EntityTemplates::RegisterAll();
        Game::ZoneBackdrops::RegisterAll();
        // A fixed seed keeps random draws the same from run to run, so the pictures can be
        // compared.
        Engine::Random::Seed(1226);
        world->resources().Register("Global", [](Engine::GameObject& root) { BuildGlobal(root); });
        world->resources().Register("Gameplay", [](Engine::GameObject&) {});
        // The builder captures the fixture and writes to its members, so the world must not
        // outlive it; TearDown destroys the world first.
        world->scenes().Register("Game_Loader", [this](Engine::Scene&) { BuildPlayScene(); });
        // The startup comes after the save path, the assets root and all registrations, since it
        // has to find them in place.
        Game::SystemStartup::ManualExecute();
        ASSERT_TRUE(Game::Global::IsReady());
    }
    // This also runs after a skip, when there is neither a world nor a device, hence the two
    // checks.
    void TearDown() override {
        // The ambient colour is set on the render system and not on this world, so it is put back
        // to white for the tests that follow.
        if (world) Engine::RenderSystem::SetAmbient(Engine::Color::White());
        // The world goes before the device is closed, so its objects are destroyed while the
        // device still exists.
        world.reset();
        Engine::Localization::Instance().Reset();
        Engine::Assets::SetRoot("");
        if (device_) TestSupport::CloseHiddenDevice(device_);
        std::filesystem::remove_all(dataDir);
    }

    static void BuildGlobal(Engine::GameObject& root) {
        StoryLevelScene::BuildGlobal(root);
    }

    // The play scene's parts the level and its panels need, in the play scene's order.
    void BuildPlayScene() {
        // The order matters: the loader must exist before the hidden-objects setup and the snaps
        // are attached to it, and panel must be filled before InstallSnaps reads its list.
        StoryLevelScene::BuildLevelWorld();
        auto* loader = Engine::GameObject::Create("LevelLoader")->AddComponent<Game::LevelEditor::LevelLoader>();
        Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo(loader);
        strip = Game::UI::EntityListViews::HiddenObjectsListTemplates::AddTo();
        panel = PhotoSetsListTemplates::AddTo();
        InstallSnaps(*loader);
    }

    void InstallSnaps(Game::LevelEditor::LevelLoader& loader);

    void OpenStoryLevel() {
        StoryLevelScene::OpenStoryLevel(*world, Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>(kLevel), kDt);
    }

    // The cast avoids integer division: 844 x 390 gives about 2.16, where whole numbers would give
    // 2.
    void FrameTheLevel() { StoryLevelScene::FrameTheLevel(static_cast<float>(screen_.width) / screen_.height); }

    void Shoot(const std::string& file) {
        StoryLevelScene::Shoot(*world, *device_, screen_.width, screen_.height, file, kDt);
    }

    // The screen rectangle of a UI element, in pixels.
    static Engine::Rect OnScreen(const Engine::GameObject& go) { return go.GetComponent<Engine::RectTransform>()->WorldRect(); }
    // The comparisons are strict, so panels that merely touch do not overlap: one spanning x 0 to
    // 100 and one starting at 100 pass.
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    void PanelAndPreview() {
        // Capturing starts before the level is opened, so messages from the load and the picture
        // drawing are included in the checks at the end.
        Engine::LogCapture log;
        OpenStoryLevel();
        if (HasFatalFailure()) return;
        PhotoSetsManager* registry = PhotoSetsManager::Instance();
        ASSERT_NE(registry, nullptr);
        ASSERT_GE(registry->PhotoSets().size(), 2u) << kLevel << " has two snaps";

        // One card per snap, in the registry's order, each with its picture.
        const auto cards = panel.list->ListView()->GenericElements();
        // Equal sizes are asserted because the loop below uses one index for both lists.
        ASSERT_EQ(cards.size(), registry->PhotoSets().size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const auto* card = dynamic_cast<const PhotoSetElementView*>(cards[i]);
            ASSERT_NE(card, nullptr);
            // The pointers are compared, so a card showing an equal copy of the snap would fail.
            EXPECT_EQ(card->RuntimePhotoSet(), registry->PhotoSets()[i].get());
            ASSERT_TRUE(card->image);
            EXPECT_TRUE(card->image->texture) << "the snap's picture, drawn at load";
        }
        // The first snap is completed: its card wears the mark.
        registry->PhotoSets().front()->SetIsCompleted(true);
        // The event is raised here by hand, as no photo is taken in this test.
        registry->onPhotoSetCompleted.Invoke(registry->PhotoSets().front().get(), {0, 0, 0});

        for (int i = 0; i < 20; ++i) world->Step(kDt);  // the panel's opening run
        EXPECT_TRUE(panel.animation->IsOpen());
        FrameTheLevel();
        Shoot(std::string("snap_list_") + screen_.name + ".png");

        // Beside the hidden-objects strip, never over it, and inside the window.
        const Engine::Rect snaps = panel.animation->windowRectTransform->WorldRect();
        const Engine::Rect hidden = strip.animations->scrollParent->WorldRect();
        EXPECT_FALSE(Overlap(snaps, hidden));
        EXPECT_GE(snaps.x, 0);
        EXPECT_LE(snaps.xMax(), screen_.width);
        EXPECT_LE(snaps.yMax(), screen_.height);

        // The last card is used; with at least two snaps it is never the one completed above.
        dynamic_cast<PhotoSetElementView*>(cards.back())->GetComponentInChildren<Engine::Button>(true)->Click();
        for (int i = 0; i < 20; ++i) world->Step(kDt);  // the preview's pop
        EXPECT_TRUE(panel.list->IsBigPreviewOpen());
        // The preview sits between the two panels.
        const Engine::Rect card = OnScreen(*panel.list->PhotoSetPreviewTransform());
        // The panel rectangles are those measured before the click; only the preview's is read
        // after its pop.
        EXPECT_FALSE(Overlap(card, snaps));
        EXPECT_FALSE(Overlap(card, hidden));
        Shoot(std::string("snap_preview_") + screen_.name + ".png");

        EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "snap"));
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "snap list"));
    }

    std::unique_ptr<Engine::World> world;
    std::filesystem::path dataDir;
    Game::UI::EntityListViews::HiddenObjectsListTemplates::Panel strip;
    PhotoSetsListTemplates::Panel panel;
    Screen screen_{};
    // Stays null when no device could be opened, which tells TearDown there is nothing to close.
    Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

// The registry gets its list controller before the builder is added, so the panel is connected
// before any snap can be handed over.
void SnapListScreenshot::InstallSnaps(Game::LevelEditor::LevelLoader& loader) {
    PhotoSetsManager::AddTo(&loader)->photoSetsListController = panel.list;
    Game::ThumbnailCreatorUtilities::PhotoSetsBuilder::AddTo(&loader);
}

TEST_F(SnapListScreenshot, StoryLevelAt1280x720) {
    Open({"1280x720", 1280, 720});
    // After a skip or a failed startup there is no usable world, and PanelAndPreview would
    // dereference it.
    if (IsSkipped() || HasFatalFailure()) return;
    PanelAndPreview();
}

// At 390 pixels high the strip, the panel and the preview have little more than half the height of
// the other window, so crowding shows here first.
TEST_F(SnapListScreenshot, StoryLevelOnAPhoneSizedWindow) {
    Open({"phone", 844, 390});
    if (IsSkipped() || HasFatalFailure()) return;
    PanelAndPreview();
}

}  // namespace
