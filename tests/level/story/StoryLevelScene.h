#pragma once
// The pieces a test builds to open a story level through a real scene change: the global
// object the change and the loader need, and the level world the play scene starts with
// (item registry, zones, main camera, day cycle). Each test adds its own parts after them.
#include <memory>

#include "core/audio/MusicController.h"
#include "core/input/InputController.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/startup/GameParameters.h"
#include "core/startup/Global.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Assets.h"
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

}  // namespace StoryLevelScene
