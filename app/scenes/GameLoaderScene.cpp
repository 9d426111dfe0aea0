#include "app/scenes/GameLoaderScene.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "world/content/ItemLayout.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/InstancedEntities.h"

namespace App {

namespace {
constexpr const char* kLayoutName = "Forest";
}

void BuildGameLoader(Engine::Scene&) {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 2.3f, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(3.6f);
    camera->SetBackgroundColor(Engine::Color::FromBytes(142, 200, 104));

    auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
    registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");

    const auto layout = Engine::Assets::Load<Game::ItemLayout>(kLayoutName);
    if (!layout) {
        Engine::Log::Error(std::string("Game_Loader: the item layout ") + kLayoutName + " is missing; the level is empty");
        return;
    }
    // A record that cannot be rebuilt is logged by the registry; the others still stand.
    for (const Game::EntityData& record : layout->entities) Game::InstancedEntities::CreateEntityFromData(record);
}

}  // namespace App
