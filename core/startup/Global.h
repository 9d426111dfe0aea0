#pragma once
// The persistent root of the game: the service table, the shared settings assets and the
// current game state. Lives from the start-up to the end of the run.
#include <memory>
#include <string>

#include "core/startup/DemoSettings.h"
#include "core/startup/GameParameters.h"
#include "core/startup/GameState.h"
#include "core/startup/IEntitiesDatabase.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/utils/ServiceLocator.h"

namespace Game {

class SceneController;

class Global : public Engine::Component {
public:
    // Set by the "Global" template.
    std::shared_ptr<IEntitiesDatabase> entitiesDatabase;
    std::shared_ptr<Game::DemoSettings> demoSettings;
    Engine::Ref<Quellis::Utils::ServiceLocatorPattern::ServiceLocator> serviceLocator;
    Engine::SpriteMaterial baseLitMaterial = Engine::SpriteMaterial::Lit;
    Engine::SpriteMaterial baseUnlitMaterial = Engine::SpriteMaterial::Unlit;
    std::shared_ptr<Game::GameParameters> gameParameters;

    void Awake() override;
    void OnDestroy() override;

    static bool IsReady() { return static_cast<bool>(instance); }
    static bool IsGameplayLoaded();
    static Game::DemoSettings& DemoSettings();
    static Game::GameParameters& Parameters();
    static Engine::SpriteMaterial BaseLitMaterial();
    static Engine::SpriteMaterial BaseUnlitMaterial();
    static Game::GameState GameState();
    static Global* Instance() { return instance.Get(); }

    template <class T>
    static T* Get() {
        Global* g = instance.Get();
        if (!g || !g->serviceLocator) {
            Engine::Log::Error("The global object is not ready: no service can be looked up");
            return nullptr;
        }
        return g->serviceLocator->Get<T>();
    }

    // Runs the scene preparation with the current scene name (editor tooling).
    void Editor_ForceCheckIfShouldSpawnGameplay();
    Engine::GameObject* GameplayGlobalObject() const { return gameplayGlobalObject.Get(); }

private:
    void PrepareScene(const std::string& sceneName);

    static inline Engine::Ref<Global> instance;
    Engine::Ref<Engine::GameObject> gameplayTemplate;
    Engine::Ref<Engine::GameObject> gameplayGlobalObject;
    Game::GameState gameState = Game::GameState::Startup;
    std::uint64_t prepareSubscription = 0;
    Engine::Ref<SceneController> sceneController;
};

}  // namespace Game
