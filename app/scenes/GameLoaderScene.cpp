#include "app/scenes/GameLoaderScene.h"

#include <memory>
#include <string>

#include "app/templates/UiBuild.h"
#include "core/clickers/WorldClicker.h"
#include "core/input/CustomVirtualMouseInput.h"
#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "level/entitylistviews/HiddenObjectsListTemplates.h"
#include "level/fairies/FairiesController.h"
#include "level/filters/PhotoFiltersSetup.h"
#include "level/hidden/HiddenObjectsSetup.h"
#include "level/completion/LevelCompletedMessage.h"
#include "level/indicators/LevelIndicators.h"
#include "level/snaps/PhotoSetsBuilder.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LevelLoader.h"
#include "level/music/GameplayMusicController.h"
#include "level/progress/LevelProgressTracker.h"
#include "level/snapcamera/CompleteSnapController.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "level/snaps/PhotoSetsManager.h"
#include "level/tutorials/TutorialsController.h"
#include "meta/leveltutorials/FirstLevelTriggers.h"
#include "world/camera/CameraInput.h"
#include "world/characters/CharacterTemplates.h"
#include "world/cursor/CursorController.h"
#include "world/cursor/CursorTemplates.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/EntityReleasedParticles.h"
#include "world/grabbing/Grabber.h"
#include "world/grabbing/GrabbingAutoEnabledOnLevelLoaded.h"
#include "world/grabbing/GrabbingEnableButton.h"
#include "world/ui/BlockGrabberUIElement.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"

namespace App {

namespace {

using Engine::Color;
using Engine::GameObject;

constexpr const char* kSceneName = "Game_Loader";
constexpr float kTouchGrabRadius = 0.4f;
// Zones as the content pack lists them, and the one a level names when it names none we have.
constexpr const char* kZoneGroup = "Default";
constexpr const char* kDefaultZone = "Forest";

// The main camera, on a forest green where the ground ends; the loader moves and sizes it to
// frame the level it builds.
void MainCamera() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(Color::FromBytes(134, 194, 98));
    Game::CameraInput::AddTo(*cameraObject);
}

// The live registry of the level's items and the grabber that taps, carries and stacks them.
void Items() {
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
}

// The world cursor of the level, handed to the input service: the grabber and the world click
// targets read the pointer's world position from it. Its mask only shows for mouse play.
void WorldCursor() {
    GameObject* root = GameObject::Create("Cursor");
    Game::CursorController* cursor =
        Game::CursorTemplates::BuildWorldCursor(*root, Game::CursorTemplates::DefaultMaskSprite());
    if (auto* input = Game::Global::Get<Game::InputController>()) input->cursorController = cursor;
    // Taps on what is not an item (the characters) reach their targets through it.
    GameObject::Create("WorldClicker")->AddComponent<Game::WorldClicker>();
}

// The main character, the guide and the mentor, standing on their markers of the HUD. The level
// camera re-anchors them after its own moves in the late pass.
void Characters(GameObject& hud) { Game::CharacterTemplates::PlaceInScene(hud, false); }

// The loader that builds the level chosen in the level configuration, and the music that
// follows its time of day.
void LevelBuilder() {
    GameObject* go = GameObject::Create("LevelLoader");
    auto* loader = go->AddComponent<Game::LevelEditor::LevelLoader>();
    go->AddComponent<Game::Music::GameplayMusicController>();
    // The loader frames the built level through the level camera.
    loader->hooks.setGameplayBounds = [](const Engine::Bounds& bounds) {
        if (auto* camera = Game::CameraInput::Instance()) camera->SetGameplayBounds(bounds);
    };
    loader->hooks.setTargetOrthographicSize = [](float size) {
        if (auto* camera = Game::CameraInput::Instance()) camera->SetTargetOrthographicSize(size, true);
    };
    loader->hooks.setZoomValue = [](float value) {
        if (auto* camera = Game::CameraInput::Instance()) camera->SetZoom01Value(value, true);
    };
}

// The zone controller the loader puts the level's backdrop up with; no backdrop until then.
void Zones() {
    auto* zones = GameObject::Create("ZoneController")->AddComponent<Game::ZoneController>();
    zones->zoneTagGroup = Engine::AssetRef<Game::ZoneTagGroup>(kZoneGroup);
    zones->defaultZone = Engine::AssetRef<Game::ZoneTag>(kDefaultZone);
}

// Said when the scene is built, before the loader takes the choice: an empty scene is then
// plainly the missing choice, not a failed build.
void ReportChoice() {
    const auto* configuration = Game::Global::IsReady() ? Game::Global::Get<Game::LevelEditor::LevelConfiguration>() : nullptr;
    const bool chosen = configuration && (configuration->HasValidDesignedLevelData() || configuration->HasValidMetaData() ||
                                          configuration->HasValidOnlineData() || configuration->HasDefaultZone());
    if (!chosen) Engine::Log::Info("No level was chosen; the level scene stays empty", kSceneName);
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

void BuildGameLoader(Engine::Scene&) {
    ReportChoice();
    MainCamera();
    Zones();
    // The clock and the scene's light: the lamps glow once evening comes.
    Game::DayCycleSetup::Create();
    Items();
    GameObject* hud = UiBuild::OverlayCanvas("HUD", 10);
    GrabToggle(*hud);
    // The pad's pointer: it presses and carries like a finger.
    auto* pointer = GameObject::Create("VirtualMouse", &hud->transform())->AddComponent<Game::CustomVirtualMouseInput>();
    pointer->canvasRectTransform = hud->GetComponent<Engine::RectTransform>();
    WorldCursor();
    Characters(*hud);
    LevelBuilder();
    Game::ThumbnailCreatorUtilities::PhotoSetsBuilder::AddTo();
    Game::Scripts::HiddenSystem::HiddenObjectsSetup::AddTo();
    Game::UI::EntityListViews::HiddenObjectsListTemplates::AddTo();
    Game::UI::PhotoSets::PhotoSetsListTemplates::AddTo();
    Game::Fairies::FairiesController::AddTo(*hud);
    Game::PhotoFilters::PhotoFiltersSetup::AddTo(*hud);
    Game::ThumbnailCreatorUtilities::PhotoSetsManager::AddTo();
    Project::SavingSystem::LevelProgressTracker::AddTo();
    auto* tutorials = Game::Tutorials::TutorialsController::AddTo(*hud, "Forest_01");
    Game::UI::Common::LevelIndicators::AddTo(*hud, tutorials);
    Game::Tutorials::FirstLevelTriggers::AddTo(*hud, tutorials);
    Game::Tutorials::LevelCompletedMessage::AddTo();
    Game::PhotoSets::CompleteSnapController::AddTo(*hud);
}

}  // namespace App
