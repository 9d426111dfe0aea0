#pragma once
// The pieces a test builds to open a story level through a real scene change: the global
// object the change and the loader need, and the level world the play scene starts with
// (item registry, zones, main camera, day cycle). Each test adds its own parts after them.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/audio/MusicController.h"
#include "core/input/InputController.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/startup/GameParameters.h"
#include "core/startup/Global.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/World.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/database/DesignedLevelMetaData.h"
#include "level/loading/LevelLoader.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/loading/LevelConfiguration.h"
#include "tests/support/TestFader.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/InstancedEntities.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"
#include "world/zones/ZoneTagGroup.h"

namespace StoryLevelScene {

enum class Input { Without, With };

inline void BuildGlobal(Engine::GameObject& root, Input input = Input::Without) {
    auto* global = root.AddComponent<Game::Global>();
    global->gameParameters = std::make_shared<Game::GameParameters>();
    global->serviceLocator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
    auto* scenes = Engine::GameObject::Create("SceneController", &root.transform());
    scenes->AddComponent<Game::SceneController>()->tipsController = scenes->AddComponent<Game::TipsController>();
    Engine::GameObject::Create("Saves", &root.transform())->AddComponent<Project::SavingSystem::SaveProgressManager>();
    Engine::GameObject::Create("LevelConfiguration", &root.transform())
        ->AddComponent<Game::LevelEditor::LevelConfiguration>();
    if (input == Input::With)
        Engine::GameObject::Create("Input", &root.transform())->AddComponent<Game::InputController>();
    auto* music = Engine::GameObject::Create("Music", &root.transform());
    music->AddComponent<Game::Audio::MusicController>()->audioSource = music->AddComponent<Engine::AudioSource>();
    TestSupport::AddTestFader(root);
}

// The play scene's level world; the registry holds the given items (the pack's by default).
inline Game::InstancedEntities* BuildLevelWorld(std::shared_ptr<Game::EntitiesDatabase> database = nullptr) {
    auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
    registry->entitiesDatabase = database ? database : Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    auto* zones = Engine::GameObject::Create("ZoneController")->AddComponent<Game::ZoneController>();
    zones->zoneTagGroup = Engine::AssetRef<Game::ZoneTagGroup>("Default");
    zones->defaultZone = Engine::AssetRef<Game::ZoneTag>("Forest");
    auto* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Engine::Camera>()->SetOrthographicSize(5);
    Game::DayCycleSetup::Create();
    return registry;
}

// The level chosen and the play scene reached by a scene change, stepped until the level is
// built. A failure is reported as one of the test's.
inline void OpenStoryLevel(Engine::World& world, const std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData>& level,
                           float dt) {
    ASSERT_TRUE(level);
    Game::Global::Get<Game::LevelEditor::LevelConfiguration>()->SetDesignLevel(level);
    auto* scenes = Game::Global::Get<Game::SceneController>();
    scenes->ChangeScene("Game_Loader");
    for (int frame = 0; scenes->IsChangingScene() && frame < 2000; ++frame) world.Step(dt);
    auto* loader = Game::LevelEditor::LevelLoader::Instance();
    for (int frame = 0; loader && loader->IsLoading() && frame < 2000; ++frame) world.Step(dt);
    ASSERT_TRUE(loader && !loader->IsLoading());
}

// The main camera over every item of the level, for a screen of this width / height.
inline void FrameTheLevel(float aspect) {
    Engine::Bounds view{};
    bool first = true;
    for (const auto& ref : *Game::InstancedEntities::Instance()->Elements()) {
        if (!ref.Get()) continue;
        const Engine::Bounds b = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(ref->gameObject());
        if (first) view = b;
        view.Encapsulate(b);
        first = false;
    }
    auto* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->transform().SetPosition({view.center.x, view.center.y, -10});
    camera->SetOrthographicSize(std::max(view.extents.y, view.extents.x / aspect) * 1.05f);
}

// One more frame, written to the test output as `file`.
inline void Shoot(Engine::World& world, Engine::Gfx::GraphicsDevice& device, int width, int height,
                  const std::string& file, float dt) {
    world.Step(dt);
    device.BindDefaultTarget();
    Engine::Gfx::ImageRGBA picture{width, height, {}};
    EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, width, height, picture.pixels));
    EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
}

}  // namespace StoryLevelScene
