// The found effect over a real item, drawn headless at 1280x720 into the test output for a look
// by eye: golden stars thrown out around the cup a moment after its find.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "foundation/pooling/PoolManager.h"
#include "level/hidden/HiddenObjectsController.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "tests/support/HeadlessDevice.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"

namespace {

using Engine::Vec2;
using Game::Scripts::HiddenSystem::HiddenObjectsController;

class HiddenFoundEffectScreenshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("hidden", 1280, 720); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        Engine::Screen::SetFallbackSize(1280, 720);
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        database = registry->entitiesDatabase;
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 1.0f, -10});
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(2.5f);
        camera->SetBackgroundColor(Engine::Color::FromBytes(142, 200, 104));
        Engine::GameObject::Create("PoolManager")->AddComponent<Quellis::Pooling::PoolManager>();
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    Game::Entity* Place(const char* name, Vec2 at) {
        for (const auto& d : database->SortedElements())
            if (d->AssetName() == name) return Game::InstancedEntities::CreateNewEntity(d, {at, 0});
        ADD_FAILURE() << name;
        return nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Step(1.0f / 60.0f);
    }
    static void Shot(const std::string& file) {
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{1280, 720, {}};
        ASSERT_TRUE(Engine::Gfx::ReadPixels(0, 0, 1280, 720, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
    }

    Engine::World world_;
    std::shared_ptr<Game::EntitiesDatabase> database;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(HiddenFoundEffectScreenshot, StarsBurstOverTheFoundCup) {
    Place("Forest_MossyRock", {-2.4f, 0.2f});
    Game::Entity* cup = Place("Forest_Teacup", {0.3f, 0.6f});
    Place("Forest_Fern", {2.6f, 0.4f});
    ASSERT_NE(cup, nullptr);
    HiddenObjectsController& controller = Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo();
    ASSERT_TRUE(controller.vfx);
    controller.RegisterHiddenObject(cup->SharedDefinition());
    Frames(1);
    ASSERT_TRUE(controller.RegisterFoundEntity(*cup));
    Frames(14);
    Shot("hidden_found_effect.png");
}

}  // namespace
