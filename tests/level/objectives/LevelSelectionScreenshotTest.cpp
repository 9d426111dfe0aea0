// The story map's markers and the level popup over the game's own content, drawn headless into
// the tests' output for a look by eye: a completed level, an open one and a locked one with
// its badge; then the popup of the second level with one objective met now and one only
// remembered from before a reset.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "level/objectives/LevelButton.h"
#include "level/objectives/LevelSelectedView.h"
#include "tests/level/objectives/ObjectivesFixture.h"
#include "tests/support/HeadlessDevice.h"

namespace ObjectivesTest {
namespace {

using Game::UI::LevelSelector::LevelButton;
using Game::UI::LevelSelector::LevelSelectedView;

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kForest01 = "bfcb17b0-e5d4-46b9-83b0-35ed41622e0a";  // 1 snap, 1 hidden, 1 fairy
constexpr const char* kForest02 = "5d2f43c9-86db-4879-9569-ea247e0e6b48";  // 2 snaps, 2 hidden, 2 fairies
constexpr unsigned char kGrass[3] = {126, 186, 104};

class LevelSelectionScreenshotTest : public ObjectivesFixture {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("levels", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    std::string ContentRoot() const override { return ""; }
    std::string StoryListName() const override { return "Main"; }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        ObjectivesFixture::SetUp();
        Engine::Camera::Main()->SetBackgroundColor(Engine::Color::FromBytes(kGrass[0], kGrass[1], kGrass[2]));
    }

    // The frame on the screen as a PNG; the share of pixels that are not the grass.
    double Shoot(const std::string& file) {
        Frames(2);
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{kWidth, kHeight, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        int drawn = 0;
        for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
            if (picture.pixels[i] != kGrass[0] || picture.pixels[i + 1] != kGrass[1] || picture.pixels[i + 2] != kGrass[2])
                ++drawn;
        return static_cast<double>(drawn) / (kWidth * kHeight);
    }

    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(LevelSelectionScreenshotTest, MarkersAndTheLevelPopup) {
    SetCurrent(kForest01, {1, 1, 0, 1});
    SetCurrent(kForest02, {1, 2, 0, 0});
    SetArchive(kForest02, {false, false, true});
    Engine::GameObject* map = Engine::GameObject::Create("StoryMap");
    LevelButton* first = LevelButton::Create(map->transform(), Level("Forest_01"), {-4, -0.5f, 0});
    LevelButton* second = LevelButton::Create(map->transform(), Level("Forest_02"), {0, 0.5f, 0});
    LevelButton* locked = LevelButton::Create(map->transform(), Level("Farm_01"), {4, -0.5f, 0});
    ASSERT_TRUE(first->IsUnlocked() && second->IsUnlocked());
    ASSERT_FALSE(locked->IsUnlocked());
    LevelSelectedView* view = LevelSelectedView::Create(map->transform());

    EXPECT_GT(Shoot("level_markers.png"), 0.01) << "three markers and a badge";

    second->Select();
    Seconds(LevelSelectedView::kOpenDuration + 0.2f);
    EXPECT_EQ(view->levelNumberLabel->text(), "Level 2");
    EXPECT_EQ(view->levelNameLabel->text(), "The Walled Garden at Dusk");
    EXPECT_EQ(view->snapsAmountLabel->text(), "1 / 2");
    EXPECT_EQ(view->hiddenAmountLabel->text(), "2 / 2");
    EXPECT_EQ(view->fairiesAmountLabel->text(), "0 / 2");
    EXPECT_GT(Shoot("level_selected_view.png"), 0.5) << "the dimmed map under the popup";
}

}  // namespace
}  // namespace ObjectivesTest
