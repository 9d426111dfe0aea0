/*
 * Hands the configured scene name to the scene controller; without a controller nothing happens.
 */
#include "core/scenes/SimpleSceneChanger.h"

#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"

namespace Game {

void SimpleSceneChanger::ChangeScene() {
    if (auto* scenes = Global::Get<SceneController>()) scenes->ChangeScene(sceneName);
}

}  // namespace Game
