/*
 * Finds the canvas group in Awake and applies the starting state through SetEnable, which switches
 * fade, interaction and raycasts together.
 */
#include "core/widgets/CanvasGroupButton.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"

namespace Game {

void CanvasGroupButton::Awake() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup) Engine::Log::Error("Canvas-group button: no canvas group on the object", gameObject().GetName());
    SetEnable(!disableByDefault);
}

void CanvasGroupButton::SetEnable(bool value) {
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Before Awake has found the group, or without one, the call does nothing.
    if (!group) return;
    group->SetAlpha(value ? 1.0f : disableAlpha);
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
}

}  // namespace Game
