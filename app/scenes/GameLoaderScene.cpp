#include "app/scenes/GameLoaderScene.h"

#include <memory>

#include "app/templates/UiBuild.h"
#include "core/input/CustomVirtualMouseInput.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "world/camera/CameraInput.h"
#include "world/content/ItemLayout.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/EntityReleasedParticles.h"
#include "world/grabbing/Grabber.h"
#include "world/grabbing/GrabbingAutoEnabledOnLevelLoaded.h"
#include "world/grabbing/GrabbingEnableButton.h"
#include "world/entities/LevelReadySignal.h"
#include "world/ui/BlockGrabberUIElement.h"

namespace App {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

constexpr const char* kLayoutName = "ForestPlay";
constexpr float kTouchGrabRadius = 0.4f;
// The meadow reaches this far beyond the camera's view, so a small pan never shows its edge.
constexpr float kBackdropOverscan = 1.25f;

void MeadowBackdrop(Vec2 centre, float orthographicSize) {
    GameObject* go = GameObject::Create("Meadow");
    go->transform().SetPosition({centre, 0});
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSortingLayerName("Ground");
    if (auto shared = Engine::Sprite::Load("art/loader/meadow.svg")) {
        auto sprite = std::make_shared<Engine::Sprite>(*shared);
        sprite->pivot = {0.5f, 0.5f};
        // Wide enough for any screen up to 2:1 at this height.
        const float worldHeight = 2 * orthographicSize * kBackdropOverscan;
        const float byHeight = sprite->rect.height / worldHeight;
        const float byWidth = sprite->rect.width / (2 * worldHeight);
        sprite->pixelsPerUnit = std::min(byHeight, byWidth);
        renderer->SetSprite(sprite);
    }
}

// The meadow's reach at the screen shape the scene is laid out for: pans and zooms stay on it.
Engine::Bounds PlayArea() {
    const float halfHeight = kGameLoaderCameraSize * kBackdropOverscan;
    return {{kGameLoaderCameraPosition, 0}, {halfHeight * 16.0f / 9.0f, halfHeight, 0}};
}

void GrabToggle(GameObject& canvas) {
    GameObject* go = UiBuild::Rect("Grabbing Toggle", canvas.transform(), {1, 1}, {1, 1}, {-176, -176}, {-40, -40});
    auto* image = go->AddComponent<Engine::Image>();
    go->AddComponent<Engine::Button>();
    // A finger on the button must not also reach the item below it.
    go->AddComponent<Game::BlockGrabberUIElement>();
    auto* toggle = go->AddComponent<Game::GrabbingEnableButton>();
    toggle->icon = image;
    toggle->enabledIcon = Engine::Sprite::Load("art/loader/grab_on.svg");
    toggle->disabledIcon = Engine::Sprite::Load("art/loader/grab_off.svg");
    image->SetSprite(toggle->disabledIcon);
}

}  // namespace

void LoaderLayoutPlacer::Start() {
    Place();
    if (Game::CameraInput* cameraInput = Game::CameraInput::Instance()) {
        cameraInput->SetGameplayBounds(PlayArea());
        cameraInput->SetTargetOrthographicSize(kGameLoaderCameraSize, true);
    }
    // The level is laid out: whoever waits for a ready level (grabbing) can start.
    Game::LevelReadySignal::Raise();
}

int LoaderLayoutPlacer::Place() {
    const auto layout = Engine::Assets::Load<Game::ItemLayout>(layoutName);
    if (!layout) {
        Engine::Log::Error("There is no item layout named " + layoutName + "; the level stays empty", GetName());
        return 0;
    }
    int made = 0;
    // A record that cannot be rebuilt is logged by the registry; the others still stand.
    for (const Game::EntityData& record : layout->entities)
        if (Game::InstancedEntities::CreateEntityFromData(record)) ++made;
    return made;
}

void BuildGameLoader(Engine::Scene&) {
    const Vec2 centre = kGameLoaderCameraPosition;
    const float size = kGameLoaderCameraSize;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({centre, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(size);
    camera->SetBackgroundColor(Color::FromBytes(134, 194, 98));
    Game::CameraInput::AddTo(*cameraObject);
    MeadowBackdrop(centre, size);
    // The clock and the scene's light: the lamps glow once evening comes.
    Game::DayCycleSetup::Create();

    auto* registry = GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
    registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");

    GameObject* grabberObject = GameObject::Create("Grabber");
    auto* grabber = grabberObject->AddComponent<Game::Grabber>();
    // A fingertip on our items' scale: a wider circle would reach past the pressed item to a
    // cup on a tray nearby (deeper items win within the circle).
    grabber->touchGrabRadius = kTouchGrabRadius;
    grabberObject->AddComponent<Game::GrabbingAutoEnabledOnLevelLoaded>();
    auto* particles = grabberObject->AddComponent<Game::EntityReleasedParticles>();
    particles->grabber = grabber;
    if (GameObject* vfx = Engine::Resources::Current().Load(Game::EntityReleasedParticles::kVfxResourcePath))
        particles->vfx = vfx->GetComponent<Quellis::Pooling::SimplePoolObject>();

    GameObject* hud = UiBuild::OverlayCanvas("HUD", 10);
    GrabToggle(*hud);
    // The pad's pointer: it presses and carries like a finger.
    auto* pointer = GameObject::Create("VirtualMouse", &hud->transform())->AddComponent<Game::CustomVirtualMouseInput>();
    pointer->canvasRectTransform = hud->GetComponent<Engine::RectTransform>();

    GameObject::Create("Layout")->AddComponent<LoaderLayoutPlacer>()->layoutName = kLayoutName;
}

}  // namespace App
