/*
 * Defines how two named templates are put together: the game-wide services under one root, and a
 * small helper for level scenes. RegisterGlobalTemplates only hands the builder functions to the
 * resource registry, so no object exists until a template is built. BuildGlobal then fills the
 * root it is given, starting with Global, its data assets and the service locator, going on to the
 * services on child objects, and ending with the fader and the drawn pointer. Parts that need each
 * other are joined by plain pointers set during the build.
 */
#include "app/templates/GlobalTemplate.h"

#include "app/templates/LoadingSpinner.h"
#include "app/templates/UiBuild.h"
#include "core/audio/AudioServices.h"
#include "core/input/InputController.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/settings/SettingsServices.h"
#include "core/wallet/Inventory.h"
#include "core/startup/Global.h"
#include "engine/data/Assets.h"
#include "engine/object/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/pooling/PoolManager.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/stores/LevelSaveManagement.h"
#include "level/stores/PlayFabLevelSaveManagement.h"
#include "level/database/LevelsDatabase.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LoadLevelWithGuid.h"
#include "level/objectives/LevelObjectivesController.h"
#include "world/cursor/CursorTemplates.h"
#include "world/entities/EntitiesDatabase.h"

namespace App {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

// A new tip needs its key here; BuildGlobal passes the whole list to the tips controller.
const std::vector<std::string> kTipKeys = {"TIP_MOVE_ITEMS", "TIP_ZOOM", "TIP_SNAPS", "TIP_CHESTS",
                                           "TIP_SHOP",       "TIP_GACHA", "TIP_EDITOR", "TIP_STACK"};

// Builds the full-screen cover for scene changes and gives the Fader pointers to the two parts it
// works with, the loading ring and the tip text. Children are added back to front: the black
// background first, then ring and tip, which would be hidden behind it in another order.
void BuildFader(GameObject& parent) {
    // Order 1000 puts it above the main menu's canvas, which uses 100. A canvas that the fade
    // should cover needs a lower number than this.
    GameObject* root = UiBuild::OverlayCanvas("Fader", 1000, &parent.transform());
    // Starts fully transparent, so the black background doesn't hide the first scene.
    root->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    auto* fader = root->AddComponent<Game::Fader>();

    GameObject* background = UiBuild::Rect("Background", root->transform(), {0, 0}, {1, 1});
    background->AddComponent<Engine::Image>()->SetColor(Color::Black());

    // A 100 x 100 square, 70 units in from the bottom right corner. The tip below ends 240 units
    // from the right edge, which leaves 70 between them.
    GameObject* spinner = UiBuild::Rect("LoadingAnimation", root->transform(), {1, 0}, {1, 0}, {-170, 70}, {-70, 170});
    auto* ring = spinner->AddComponent<Engine::Image>();
    ring->SetSprite(Engine::Sprite::Load("art/ui/loading_ring.svg"));
    ring->SetRaycastTarget(false);
    spinner->AddComponent<LoadingSpinner>();
    // The ring starts inactive, so it neither shows nor turns until it is switched on through the
    // pointer stored next.
    spinner->SetActive(false);
    fader->loadingAnimationObject = spinner;

    GameObject* tip = UiBuild::Rect("Tip", root->transform(), {0, 0}, {1, 0}, {240, 60}, {-240, 200});
    auto* label = UiBuild::Label(*tip, "", 40, Color(0.96f, 0.94f, 0.86f), Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    fader->label = label;
}

// Fills the root of the "Global" template. Global and the locator sit on the root itself, while
// most services get a named child each.
void BuildGlobal(GameObject& root) {
    auto* global = root.AddComponent<Game::Global>();
    // The three loads share the name "Default" and are told apart by the asset type asked for.
    global->demoSettings = Engine::Assets::Load<Game::DemoSettings>("Default");
    global->gameParameters = Engine::Assets::Load<Game::GameParameters>("Default");
    global->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    // Added before the service objects below, so the locator is already there when their
    // components are created.
    global->serviceLocator = root.AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();

    GameObject::Create("InputController", &root.transform())->AddComponent<Game::InputController>();

    GameObject* scenes = GameObject::Create("SceneController", &root.transform());
    // Created before the SceneController on the same object, because that takes a pointer to it.
    auto* tips = scenes->AddComponent<Game::TipsController>();
    tips->keys = kTipKeys;
    scenes->AddComponent<Game::SceneController>()->tipsController = tips;

    GameObject::Create("SaveProgressManager", &root.transform())
        ->AddComponent<Project::SavingSystem::SaveProgressManager>();
    GameObject::Create("PoolManager", &root.transform())->AddComponent<Quellis::Pooling::PoolManager>();
    GameObject::Create("Inventory", &root.transform())->AddComponent<Game::Inventory>();
    GameObject::Create("LevelSaveManagement", &root.transform())->AddComponent<Game::LevelEditor::LevelSaveManagement>();
    GameObject::Create("PlayFabLevelSaveManagement", &root.transform())
        ->AddComponent<Game::PlayFab::PlayFabLevelSaveManagement>();
    Game::Audio::BuildAudioServices(root);
    Game::Settings::BuildPlayerPreferences(root);
    // The level a menu asks the next level scene to show.
    GameObject::Create("LevelConfiguration", &root.transform())->AddComponent<Game::LevelEditor::LevelConfiguration>();
    Game::LevelObjectives::LevelObjectivesController::AddTo(root);

    // Comes after the services, as do the pointer's pictures; neither result is kept here.
    BuildFader(root);
    // The drawn pointer serves every scene; the world cursor belongs to the level scene.
    Game::CursorTemplates::BuildView(root, Game::CursorTemplates::DefaultPictures());
}

}  // namespace

void RegisterGlobalTemplates() {
    // The names are what a template is later asked for by, so renaming one means changing its
    // users too.
    auto& resources = Engine::Resources::Current();
    resources.Register("Global", BuildGlobal);
    Game::LevelEditor::LevelsDatabase::RegisterAssetKinds();
    // The level-scene support object, shared by the play and editor scenes while one follows
    // the other: what opens a stored level by its guid.
    resources.Register("Gameplay", [](GameObject& root) {
        // The object goes under the root the registry passes in; the lambda captures nothing, so
        // it can be run for each level scene anew.
        GameObject::Create("LoadLevelWithGuid", &root.transform())->AddComponent<Game::LevelEditor::LoadLevelWithGuid>();
    });
}

}  // namespace App
