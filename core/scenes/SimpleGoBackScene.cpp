/*
 * Asks the scene controller for its previous scene, provided the input controller exists and is
 * active; if either service is missing, the call does nothing.
 */
#include "core/scenes/SimpleGoBackScene.h"

#include "core/input/InputController.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"

namespace Game {

void SimpleGoBackScene::ChangeScene() {
    auto* input = Global::Get<InputController>();
    if (!input || !input->IsActive()) return;
    if (auto* scenes = Global::Get<SceneController>()) scenes->ChangeScene(scenes->PreviousSceneName());
}

}  // namespace Game
