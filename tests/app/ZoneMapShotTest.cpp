// The zone map as a player first sees it, on the real start-up path: the forest, the beach
// after paging, and the forest on a portrait screen. The pictures go to the tests' output.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <string>

#include "app/scenes/GameScenes.h"
#include "engine/gfx/Screen.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"
#include "level/objectives/LevelButton.h"
#include "level/objectives/LevelObjectivesController.h"
#include "level/objectives/LevelSelectedView.h"
#include "meta/zonemap/DisplayZonesController.h"
#include "tests/app/GameSceneFixture.h"

namespace {

using Game::UI::MainMenu::DisplayZonesController;

class ZoneMapShotTest : public GameSceneFixture {
protected:
    DisplayZonesController* StartMenu() {
        EXPECT_TRUE(StartGameIn("MainMenu_Landscape",
                                [] { return Engine::FindObjectOfType<DisplayZonesController>() != nullptr; }));
        DisplayZonesController* map = Engine::FindObjectOfType<DisplayZonesController>();
        Frames(200);  // the first refresh, the shop's walk and the particles' first fall
        return map;
    }

    // The screen now at its own size, also written to the tests' output.
    static Engine::Gfx::ImageRGBA ShotAtScreenSize(const std::string& file) {
        device_->BindDefaultTarget();
        const int w = Engine::Screen::width(), h = Engine::Screen::height();
        Engine::Gfx::ImageRGBA picture{w, h, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, w, h, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        return picture;
    }
    static std::array<int, 3> Pixel(const Engine::Gfx::ImageRGBA& image, int x, int yFromTop) {
        const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
    }
    // Every marker of the shown zone lies inside the screen, clear of its edges.
    static void ExpectMarkersOnScreen(const DisplayZonesController& map) {
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const auto* zone = map.CurrentZone();
        ASSERT_NE(zone, nullptr);
        ASSERT_FALSE(zone->levelButtons.empty());
        for (const auto& marker : zone->levelButtons) {
            const Engine::Vec3 p = camera->WorldToScreenPoint(marker->transform().position());
            EXPECT_GT(p.x, 40.0f);
            EXPECT_LT(p.x, Engine::Screen::width() - 40.0f);
            EXPECT_GT(p.y, 40.0f);
            EXPECT_LT(p.y, Engine::Screen::height() - 40.0f);
        }
    }
};

TEST_F(ZoneMapShotTest, TheForestAndTheBeachAtWideScreen) {
    DisplayZonesController* map = StartMenu();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->CurrentZoneIndex(), 0);
    const auto forest = Shot("zonemap-forest-1280x720.png");
    ExpectMarkersOnScreen(*map);
    // The logo panel, light and bluish, at the top in the middle.
    const auto panel = Pixel(forest, 640, 40);
    EXPECT_GT(panel[2], 220);

    // A marker's popup closes the view in on the marker; closing it goes back to the zone.
    auto* forestFirst = map->CurrentZone()->firstLevelButton.Get();
    ASSERT_NE(forestFirst, nullptr);
    auto* zoneCamera = map->CurrentZone()->vcam->GetComponent<Engine::VirtualCamera>();
    forestFirst->Select();
    Frames(90);
    ASSERT_TRUE(Game::UI::LevelSelector::LevelSelectedView::IsActive());
    EXPECT_EQ(Engine::VirtualCamera::Live(), forestFirst->vCam->GetComponent<Engine::VirtualCamera>());
    EXPECT_FLOAT_EQ(Engine::Camera::Main()->orthographicSize(), 4);
    Shot("zonemap-forest-level-popup-1280x720.png");
    Game::UI::LevelSelector::LevelSelectedView::Instance()->Close();
    Frames(90);
    EXPECT_EQ(Engine::VirtualCamera::Live(), zoneCamera);
    EXPECT_FLOAT_EQ(Engine::Camera::Main()->orthographicSize(), 6);

    auto* objectives = Game::LevelObjectives::LevelObjectivesController::Find();
    ASSERT_NE(objectives, nullptr);
    objectives->ForceUnlockAll(true);
    map->RefreshZones();
    map->Next();
    Frames(200);
    EXPECT_EQ(map->CurrentZoneIndex(), 1);
    const auto beach = Shot("zonemap-beach-1280x720.png");
    ExpectMarkersOnScreen(*map);
    // The logo is shown on the first zone only: sand where it stood.
    const auto top = Pixel(beach, 640, 40);
    EXPECT_LT(top[2] + 30, top[0]);

    // The farm and the city, in their evening light.
    for (const char* file : {"zonemap-farm-1280x720.png", "zonemap-city-1280x720.png"}) {
        map->Next();
        Frames(200);
        Shot(file);
        ExpectMarkersOnScreen(*map);
    }
    EXPECT_TRUE(map->InLastZone());
}

// A phone held upright: its own window, made at that size.
class ZoneMapPortraitShotTest : public ZoneMapShotTest {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("zone map portrait", 720, 1280); }
};

TEST_F(ZoneMapPortraitShotTest, TheForestOnAPortraitScreen) {
    ASSERT_EQ(Engine::Screen::width(), 720);
    DisplayZonesController* map = StartMenu();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(Engine::Camera::Main()->orthographicSize(), 8);
    ShotAtScreenSize("zonemap-forest-720x1280.png");
    ExpectMarkersOnScreen(*map);
    // The arrows, the counter and the bottom buttons stay inside the screen, and the counter
    // clear of the logo.
    const auto rectOf = [](const char* name) {
        Engine::GameObject* go = Engine::FindGameObject(name);
        return go ? go->GetComponent<Engine::RectTransform>()->WorldRect() : Engine::Rect{};
    };
    const Engine::Rect counter = rectOf("Objective Counter"), logo = rectOf("Logo");
    EXPECT_LE(counter.x + counter.width, logo.x);
    for (const char* name : {"Zone Back Arrow", "Zone Next Arrow", "Objective Counter", "Languages Button",
                             "Quit Button", "Logo"}) {
        Engine::GameObject* go = Engine::FindGameObject(name);
        ASSERT_NE(go, nullptr) << name;
        const Engine::Rect r = go->GetComponent<Engine::RectTransform>()->WorldRect();
        EXPECT_GE(r.x, 0.0f) << name;
        EXPECT_GE(r.y, 0.0f) << name;
        EXPECT_LE(r.x + r.width, 720.0f) << name;
        EXPECT_LE(r.y + r.height, 1280.0f) << name;
    }
}

}  // namespace
