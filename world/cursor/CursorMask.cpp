/*
 * Decides in two stages whether the mask shows. Refresh, run at start and on the scene
 * controller's change event, switches the whole object by touch use and game state; Update then
 * toggles just the mask component while the pointer crosses the user interface. Awake makes the
 * subscription and OnDestroy gives it back.
 */
#include "world/cursor/CursorMask.h"

#include "core/input/InputController.h"
#include "core/scenes/SceneController.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

InputController* CursorMask::Input() {
    if (!input) {
        InputController* service = Global::IsReady() ? Global::Get<InputController>() : nullptr;
        input = service ? service : Engine::FindObjectOfType<InputController>(true);
    }
    return input.Get();
}

void CursorMask::Awake() {
    mask = GetComponent<Engine::SpriteMask>();
    SceneController* controller = Global::IsReady() ? Global::Get<SceneController>() : nullptr;
    if (!controller) controller = Engine::FindObjectOfType<SceneController>(true);
    if (controller) {
        scenes = controller;
        sceneSubscription = controller->onSceneChangedProcessFinished.Subscribe(*this, [this] { Refresh(); });
    }
}

void CursorMask::Start() { Refresh(); }

void CursorMask::OnDestroy() {
    if (SceneController* controller = scenes.Get()) controller->onSceneChangedProcessFinished.Remove(sceneSubscription);
}

void CursorMask::Refresh() {
    const InputController* service = Input();
    // A missing input service counts as touch, so the mask stays off.
    const bool touch = !service || service->IsUsingTouch();
    const GameState state = Global::GameState();
    const bool enabled = !touch && (state == GameState::Gameplay || state == GameState::LevelEditor);
    // Update returns early while isEnabled is false, so coming back on depends on the scene event
    // calling Refresh again.
    gameObject().SetActive(enabled);
    isEnabled = enabled;
}

void CursorMask::Update() {
    if (!isEnabled) return;
    const InputController* service = Input();
    if (Engine::SpriteMask* m = mask.Get()) m->SetEnabled(!(service && service->IsCursorOverUI()));
}

}  // namespace Game
