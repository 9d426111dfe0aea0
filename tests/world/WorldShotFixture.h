#pragma once
// Pictures of the level world for a look by eye, drawn headless on a hidden 1280x720 window:
// the content pack's items and zones registered, one item registry on the pack's database,
// and helpers to place the camera and items, draw a frame into the test output and read its
// colours back at world points.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/HeadlessDevice.h"
#include "world/content/EntityTemplates.h"
#include "world/daycycle/CurrentDayTime.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"
#include "world/zones/ZoneBackdrops.h"
#include "world/zones/ZoneTagGroup.h"

class WorldShotFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    struct Rgb {
        float r = 0, g = 0, b = 0;
        float Luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
    };

    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("world shots", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        Engine::Screen::SetFallbackSize(kWidth, kHeight);
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::RegisterZoneAssetKinds();
        Game::EntityTemplates::RegisterAll();
        Game::ZoneBackdrops::RegisterAll();
        Engine::Random::Seed(4242);  // the backdrops scatter their details
        auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        database = registry->entitiesDatabase;
    }
    void TearDown() override {
        Game::CurrentDayTime::SetSource({});
        Engine::RenderSystem::SetAmbient(Engine::Color::White());
        Engine::Assets::SetRoot("");
    }

    Engine::Camera* MakeCamera(Engine::Vec2 at, float size, Engine::Color background) {
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({at, -10});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(size);
        camera->SetBackgroundColor(background);
        return camera;
    }

    // A new item of the pack's definition with this asset name.
    Game::Entity* Place(const char* name, Engine::Vec2 at) {
        for (const auto& d : database->SortedElements())
            if (d->AssetName() == name) return Game::InstancedEntities::CreateNewEntity(d, {at, 0});
        ADD_FAILURE() << name;
        return nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // The frame drawn last, written to the test output as `file`.
    static Engine::Gfx::ImageRGBA Picture(const std::string& file) {
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{kWidth, kHeight, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
        return picture;
    }
    // One more frame, then its picture.
    Engine::Gfx::ImageRGBA Shoot(const std::string& file) {
        Frames(1);
        return Picture(file);
    }

    // Mean colour (0..1) of a square of the picture around a world point.
    Rgb At(const Engine::Gfx::ImageRGBA& picture, Engine::Vec2 at, int half = 6) const {
        const Engine::Vec3 screen = camera->WorldToScreenPoint({at, 0});
        // Picture rows run from the top, screen points from the bottom.
        const int cx = static_cast<int>(screen.x), cy = kHeight - 1 - static_cast<int>(screen.y);
        Rgb sum;
        int n = 0;
        for (int y = std::max(0, cy - half); y <= std::min(kHeight - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(kWidth - 1, cx + half); ++x, ++n) {
                const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
                sum.r += picture.pixels[i] / 255.0f;
                sum.g += picture.pixels[i + 1] / 255.0f;
                sum.b += picture.pixels[i + 2] / 255.0f;
            }
        return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : sum;
    }
    float LumaAt(const Engine::Gfx::ImageRGBA& picture, Engine::Vec2 at, int half = 6) const {
        return At(picture, at, half).Luma();
    }
    static float MeanLuma(const Engine::Gfx::ImageRGBA& picture) {
        double sum = 0;
        for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
            sum += 0.2126 * picture.pixels[i] + 0.7152 * picture.pixels[i + 1] + 0.0722 * picture.pixels[i + 2];
        return static_cast<float>(sum / 255.0 / static_cast<double>(picture.pixels.size() / 4));
    }
    // Pixels of the magenta a camera clears to where the ground should be.
    static int Magenta(const Engine::Gfx::ImageRGBA& picture) {
        int count = 0;
        for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
            if (picture.pixels[i] > 240 && picture.pixels[i + 1] < 20 && picture.pixels[i + 2] > 240) ++count;
        return count;
    }

    Engine::World world;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<Game::EntitiesDatabase> database;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};
