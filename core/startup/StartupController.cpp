#include "core/startup/StartupController.h"

#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "core/startup/SystemStartup.h"
#include "engine/object/Scene.h"
#include "engine/time/Scheduler.h"

namespace Game {

void StartupController::Awake() {
    if (!Global::IsReady()) SystemStartup::ManualExecute();
}

void StartupController::Start() {
    if (!autoLoad) return;
    if (auto* fader = Global::Get<Fader>()) fader->FadeIn(0.01f);
    const std::string target = sceneName;
    Engine::Scheduler::DelayedCall(0.5f, [target] { RequestScene(target); });
}

// Unbound: it outlives this scene, so it touches nothing but the global services.
void StartupController::RequestScene(const std::string& sceneName) {
    auto* scenes = Global::Get<SceneController>();
    if (!scenes) return;
    if (scenes->IsChangingScene()) {
        Engine::Scheduler::DelayedCall(0.5f, [sceneName] { RequestScene(sceneName); });
        return;
    }
    if (Engine::SceneManager::Current().ActiveSceneName().find("Startup") != std::string::npos) {
        scenes->ChangeScene(sceneName);
        return;
    }
    // Not a start-up scene: nothing will move on, so the cover put up at the start must come
    // down again, or a scene started on its own would stay black.
    auto* fader = Global::Get<Fader>();
    if (fader && fader->IsCanvasEnabled()) fader->FadeOut();
}

}  // namespace Game
