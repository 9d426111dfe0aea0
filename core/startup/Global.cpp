/*
 * Gives static access to shared settings, materials and the game state, and ties the gameplay
 * object's life to the scene. Awake publishes the instance and subscribes to the scene controller;
 * each scene change then runs PrepareScene, which creates or destroys the gameplay object and sets
 * the state. The static readers fall back to defaults while there is no instance.
 */
#include "core/startup/Global.h"

#include "core/scenes/SceneController.h"
#include "engine/object/Resources.h"
#include "foundation/profanity/BuildKind.h"

namespace Game {

namespace {
// Used when the template gave no asset: the defaults of the records.
template <class T>
T& Fallback() {
    // One object per record type, shared by all callers: a change made through the returned
    // reference is seen by later ones.
    static T value;
    return value;
}
}  // namespace

void Global::Awake() {
    // Published first, so that code called from here on reaches this object through the static
    // readers.
    instance = this;
    // The build switches of the foundation layer learn about demo builds from here.
    Game::Scripts::Utils::BuildKind::SetDemoQuery([] { return Global::DemoSettings().isEnabled; });
    if (entitiesDatabase) entitiesDatabase->InitializeSortedEntities();
    sceneController = Get<SceneController>();
    if (sceneController)
        prepareSubscription = sceneController->onPrepareSceneLoading.Subscribe(
            *this, [this](const std::string& name) { PrepareScene(name); });
}

void Global::OnDestroy() {
    // The handler captures this object, so it must not stay subscribed after it.
    if (sceneController) sceneController->onPrepareSceneLoading.Remove(prepareSubscription);
}

bool Global::IsGameplayLoaded() { return instance && instance->gameplayGlobalObject; }

DemoSettings& Global::DemoSettings() {
    return instance && instance->demoSettings ? *instance->demoSettings : Fallback<Game::DemoSettings>();
}

GameParameters& Global::Parameters() {
    return instance && instance->gameParameters ? *instance->gameParameters : Fallback<Game::GameParameters>();
}

Engine::SpriteMaterial Global::BaseLitMaterial() {
    return instance ? instance->baseLitMaterial : Engine::SpriteMaterial::Lit;
}

Engine::SpriteMaterial Global::BaseUnlitMaterial() {
    return instance ? instance->baseUnlitMaterial : Engine::SpriteMaterial::Unlit;
}

GameState Global::GameState() { return instance ? instance->gameState : Game::GameState::Startup; }

// Applies the scene rules to the scene that is already open, without waiting for a change.
void Global::Editor_ForceCheckIfShouldSpawnGameplay() {
    if (sceneController) PrepareScene(sceneController->CurrentSceneName());
}

// Goes by case-sensitive parts of the name: "Game_Editor" would have the gameplay object and the
// state LevelEditor, while "MainMenu_Landscape" drops the object and gives Other.
void Global::PrepareScene(const std::string& sceneName) {
    const auto contains = [&sceneName](const char* part) { return sceneName.find(part) != std::string::npos; };
    if (contains("Game") && !contains("Startup")) {
        // A move between two game scenes keeps the existing object instead of making a second.
        if (!gameplayGlobalObject) {
            if (!gameplayTemplate) gameplayTemplate = Engine::Resources::Current().Load("Gameplay");
            if (gameplayTemplate) gameplayGlobalObject = Engine::Instantiate(*gameplayTemplate, &transform());
        }
    } else if (gameplayGlobalObject) {
        Engine::Destroy(gameplayGlobalObject.Get());
        // Emptied at once, so IsGameplayLoaded turns false whenever the destruction itself takes
        // place.
        gameplayGlobalObject.Reset();
    }
    // Editor is tested first, so a name with both Editor and Loader counts as the editor.
    if (contains("Editor"))
        gameState = Game::GameState::LevelEditor;
    else if (contains("Loader"))
        gameState = Game::GameState::Gameplay;
    else
        gameState = Game::GameState::Other;
}

}  // namespace Game
