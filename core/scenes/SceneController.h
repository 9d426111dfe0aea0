/*
 * Declares the service through which scenes are changed. The shortcuts all pass through
 * ChangeScene, so they share its guard against overlapping changes and its main-menu redirection.
 * Listeners follow a change through the events, and the external loading flag lets other code hold
 * the cover up.
 */
#pragma once
// Every faded scene change: cover the screen with a loading tip, load the scene, keep the cover
// for a minimum time and while the level builds, then uncover.
#include <string>

#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/time/Routine.h"
#include "foundation/utils/IService.h"

namespace Game {

class TipsController;

class SceneController : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    // Seconds from the start of the change, not from the end of the load.
    static constexpr float minDuration = 3.0f;

    float transitionTime = 0.2f;
    Engine::Ref<TipsController> tipsController;

    // Raised with the destination before the fade-in; Global prepares the gameplay object and the
    // game state on it.
    Engine::Event<const std::string&> onPrepareSceneLoading;
    Engine::Event<> onSceneLoadingStarted;
    // Not raised when the load fails.
    Engine::Event<> onSceneLoadingCompleted;
    // Raised after the fade-out, also when the load failed.
    Engine::Event<> onSceneChangedProcessFinished;

    void Awake() override;

    void ChangeScene(const std::string& sceneName);
    void ChangeToPreviousScene() { ChangeScene(previousSceneName); }
    void ChangeToMainMenuScene() { ChangeScene("MainMenu_Landscape"); }
    void ChangeToExtrasScene() { ChangeScene("Menu_Extras"); }
    void ReloadCurrentScene() { ChangeScene(currentSceneName); }
    // While this is true a loaded scene stays covered and new requests are dropped, so whoever
    // sets it must clear it again.
    void SetExternalLoading(bool value) { externalLoading = value; }

    bool IsChangingScene() const { return isChangingScene; }
    const std::string& CurrentSceneName() const { return currentSceneName; }
    const std::string& PreviousSceneName() const { return previousSceneName; }
    bool ExternalLoading() const { return externalLoading; }

private:
    Engine::Routine ChangeRoutine(std::string sceneName);

    bool isChangingScene = false;
    std::string currentSceneName;
    // Empty until a change to a different scene has begun.
    std::string previousSceneName;
    bool externalLoading = false;
};

}  // namespace Game
