/*
 * Registers a builder for each scene name and keeps the choice of where the start-up leads.
 * SetFirstScene and SetFirstLevel store that choice in two function-local statics, and
 * BuildStartup passes it on to the objects of the start-up scene when that scene is built. So the
 * scenes must be registered before a first scene is chosen, and both choices made before "Startup"
 * is loaded.
 */
#include "app/scenes/GameScenes.h"

#include <string>

#include "app/scenes/GameLoaderScene.h"
#include "app/scenes/MainMenuScene.h"
#include "app/templates/UiBuild.h"
#include "app/StoryLevelChoice.h"
#include "core/startup/SplashController.h"
#include "core/startup/StartupController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace App {

namespace {

using Engine::Color;

// Returns a reference so that SetFirstScene can write through it; the default holds until then.
std::string& firstScene() {
    static std::string name = "MainMenu_Landscape";
    return name;
}
// Null unless a level was asked for.
std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData>& firstLevel() {
    static std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> level;
    return level;
}
using Engine::GameObject;

GameObject* MainCamera(Color background) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetBackgroundColor(background);
    return go;
}

void BuildStartup(Engine::Scene&) {
    MainCamera(Color::Black());
    auto* startup = GameObject::Create("StartupController")->AddComponent<Game::StartupController>();
    // Copied from the stored choice at each build of the scene, so a later SetFirstScene has no
    // effect on a controller already made.
    startup->sceneName = firstScene();
    // Handed over once: a later start-up (back from a reset) opens the menu as usual.
    if (auto level = std::move(firstLevel())) {
        firstLevel().reset();
        // The level must be in place before the component's Start runs, which does nothing without
        // one.
        GameObject::Create("StoryLevelChoice")->AddComponent<StoryLevelChoice>()->level = std::move(level);
    }
}

void BuildSplash(Engine::Scene&) {
    MainCamera(Color(0.08f, 0.1f, 0.16f));
    GameObject::Create("SplashController")->AddComponent<Game::SplashController>();
    GameObject* canvas = UiBuild::OverlayCanvas("Canvas", 0);
    GameObject* title = UiBuild::Rect("Title", canvas->transform(), {0, 0}, {1, 1});
    UiBuild::Label(*title, "Fairy Finds", 120, Color(1.0f, 0.86f, 0.45f), Engine::TextAnchor::MiddleCenter, true);
}

// A scene whose screens are not built yet: its name on the game's backdrop.
void BuildPlaceholder(const std::string& name) {
    MainCamera(Color(0.5f, 0.78f, 0.97f));
    GameObject* canvas = UiBuild::OverlayCanvas("Canvas", 0);
    UiBuild::Backdrop("Backdrop", canvas->transform(), "art/ui/menu_backdrop.svg");
    // Both anchors sit at the centre, so the offsets alone give the size: 520 + 520 by 110 + 110,
    // a panel of 1040 by 220.
    GameObject* panel = UiBuild::Rect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-520, -110}, {520, 110});
    panel->AddComponent<Engine::Image>()->SetColor(Color(1, 1, 1, 0.78f));
    GameObject* title = UiBuild::Rect("Title", panel->transform(), {0, 0}, {1, 1});
    UiBuild::Label(*title, name, 72, Color(0.16f, 0.24f, 0.36f), Engine::TextAnchor::MiddleCenter, true);
}

}  // namespace

// These names are also used as plain strings elsewhere, such as kLevelScene, the default in
// firstScene and the LoadScene call in StartGame, so renaming one means changing those too.
void RegisterGameScenes() {
    auto& scenes = Engine::SceneManager::Current();
    scenes.Register("Startup", BuildStartup);
    scenes.Register("VennickSplash", BuildSplash);
    scenes.Register("MainMenu_Landscape", BuildMainMenu);
    scenes.Register("Game_Loader", BuildGameLoader);
    for (const char* name : {"MainMenu", "Menu_Extras", "Game_Editor", "Video_Ending"}) {
        const std::string sceneName = name;
        // Captures the name by value, because the builder runs long after this loop's string is
        // gone.
        scenes.Register(sceneName, [sceneName](Engine::Scene&) { BuildPlaceholder(sceneName); });
    }
}

// Both tests come before the write, so a refused name leaves the earlier choice in place.
bool SetFirstScene(const std::string& sceneName) {
    if (!Engine::SceneManager::Current().IsRegistered(sceneName)) return false;
    if (sceneName.find("Startup") != std::string::npos) return false;  // it would start again and again
    firstScene() = sceneName;
    return true;
}

// Refers to the stored string itself, so a kept reference shows later changes.
const std::string& FirstScene() { return firstScene(); }

// Stores the level only; the caller must also choose the level scene, as StartGame does. Null
// clears the choice.
void SetFirstLevel(std::shared_ptr<Game::LevelEditor::DesignedLevelMetaData> level) {
    firstLevel() = std::move(level);
}

}  // namespace App
