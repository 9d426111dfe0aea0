/*
 * Two separate announcements, the end of a scene change and the level-ready signal, lead to the
 * same check, so either may come first and the later one finds grabbing already on and does
 * nothing.
 */
#include "world/grabbing/GrabbingAutoEnabledOnLevelLoaded.h"

#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "world/grabbing/Grabber.h"
#include "world/entities/LevelReadySignal.h"

namespace Game {

void GrabbingAutoEnabledOnLevelLoaded::Awake() {
    if (Global::IsReady())
        if (SceneController* controller = Global::Get<SceneController>()) {
            scenes = controller;
            sceneSubscription = controller->onSceneChangedProcessFinished.Subscribe(*this, [this] { EnableIfLevelState(); });
        }
    readySubscription = LevelReadySignal::onLevelReady().Subscribe(*this, [this] { EnableIfLevelState(); });
}

void GrabbingAutoEnabledOnLevelLoaded::OnDestroy() {
    // The controller may be gone before this component, hence the handle check; the signal is
    // reached through a static call and needs none.
    if (SceneController* controller = scenes.Get()) controller->onSceneChangedProcessFinished.Remove(sceneSubscription);
    LevelReadySignal::onLevelReady().Remove(readySubscription);
}

void GrabbingAutoEnabledOnLevelLoaded::EnableIfLevelState() {
    const GameState state = Global::GameState();
    if (state != GameState::Gameplay && state != GameState::LevelEditor) return;
    Grabber* grabber = Grabber::Instance();
    if (grabber && !grabber->IsGrabbingActive()) grabber->SetActive(true);
}

}  // namespace Game
