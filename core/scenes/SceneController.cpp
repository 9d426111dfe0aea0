/*
 * Runs a scene change as a routine. ChangeScene settles the real destination and starts
 * ChangeRoutine, which covers the screen, loads the scene, waits until the cover may go and
 * removes it, raising events on the way. The scene names move before the load and are put back if
 * it fails.
 */
#include "core/scenes/SceneController.h"

#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/TipsController.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/time/Time.h"
#include "engine/object/World.h"

namespace Game {

void SceneController::Awake() { currentSceneName = Engine::SceneManager::Current().ActiveSceneName(); }

void SceneController::ChangeScene(const std::string& requested) {
    // A request made during a change is dropped, not queued.
    if (isChangingScene) return;
    std::string sceneName = requested;
    if (sceneName == "MainMenu_Landscape") {
        // Once the base story is completed, a return to the main menu leads to the ending video
        // until the save marks it as seen.
        if (auto* saves = Project::SavingSystem::SaveProgressManager::Instance()) {
            const auto& data = saves->SaveData();
            if (data.isBaseStoryModeCompleted && !data.isStoryModeCompletedVideoSeen) sceneName = "Video_Ending";
        }
    }
    StartRoutine(ChangeRoutine(std::move(sceneName)));
}

// Takes the name by value, since the routine outlives the caller's string.
Engine::Routine SceneController::ChangeRoutine(std::string sceneName) {
    const double t0 = Engine::Time::timeAsDouble();
    isChangingScene = true;
    onPrepareSceneLoading.Invoke(sceneName);

    Fader* fader = Global::Get<Fader>();
    // The fader is used again after several waits and may be gone by then, so it is held as a Ref
    // and tested each time.
    Engine::Ref<Fader> faderRef(fader);
    if (fader) {
        fader->SetAnimationObjectEnabled(true);
        fader->SetText(tipsController ? tipsController->GetTip() : std::string());
        fader->FadeIn(transitionTime);
    }
    co_await Engine::Seconds(transitionTime);

    const std::string oldCurrent = currentSceneName;
    const std::string oldPrevious = previousSceneName;
    // A reload leaves the previous name alone: after A, B and B again, going back still leads to
    // A.
    if (sceneName != currentSceneName) previousSceneName = currentSceneName;
    currentSceneName = sceneName;
    onSceneLoadingStarted.Invoke();

    auto load = Engine::SceneManager::Current().LoadSceneAsync(sceneName);
    while (!load->isDone) co_await Engine::NextFrame{};

    if (load->failed) {
        // Nothing was loaded: keep the names as they were and give the screen back.
        Engine::Log::Error("The scene change to '" + sceneName + "' was abandoned: no such scene");
        currentSceneName = oldCurrent;
        previousSceneName = oldPrevious;
    } else {
        onSceneLoadingCompleted.Invoke();
        // The minimum counts from the start of the change, and one second is added: a load done
        // after 1.2 s waits 1.8 + 1 = 2.8 s, one done after 4 s waits 1 s.
        const double remaining = t0 + minDuration - Engine::Time::timeAsDouble();
        co_await Engine::Seconds(remaining > 0 ? static_cast<float>(remaining) + 1.0f : 1.0f);
        while (externalLoading) co_await Engine::NextFrame{};
    }

    // A failed load comes through here too, so the cover goes and the flag is cleared.
    if (faderRef) faderRef->FadeOut(transitionTime);
    co_await Engine::Seconds(transitionTime);
    if (faderRef) faderRef->SetAnimationObjectEnabled(false);
    isChangingScene = false;
    onSceneChangedProcessFinished.Invoke();
}

}  // namespace Game
