/*
 * Loads the next scene after a wait, provided the splash is still active.
 */
#include "core/startup/SplashController.h"

#include "engine/object/Scene.h"
#include "engine/time/Scheduler.h"

namespace Game {

void SplashController::Start() {
    if (!autoLoad) return;
    // Copied, so the delayed call never reads this component.
    const std::string target = sceneName;
    Engine::Scheduler::DelayedCall(waitTime, [target] {
        auto& scenes = Engine::SceneManager::Current();
        if (scenes.ActiveSceneName().find("VennickSplash") != std::string::npos) scenes.LoadScene(target);
    });
}

}  // namespace Game
