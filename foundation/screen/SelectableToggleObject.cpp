/*
 * Routes the pointer events and OnDisable through Show, which switches the target's active state
 * if the control is interactable.
 */
#include "foundation/screen/SelectableToggleObject.h"

#include "engine/object/Transform.h"

void SelectableToggleObject::Awake() {
    selectable = GetComponent<Engine::Selectable>();
    defaultScale = transform().localScale();
}

Engine::GameObject& SelectableToggleObject::Target() const {
    Engine::GameObject* t = target.Get();
    return t ? *t : gameObject();
}

bool SelectableToggleObject::isInteractable() const {
    const Engine::Selectable* s = selectable.Get();
    // With no Selectable on the object, events are not blocked.
    return !s || s->interactable();
}

void SelectableToggleObject::Show(bool shown) {
    if (isInteractable()) Target().SetActive(shown);
}

void SelectableToggleObject::OnPointerEnter(Engine::PointerEventData&) { Show(true); }
void SelectableToggleObject::OnPointerExit(Engine::PointerEventData&) { Show(false); }
// A press hides the target although the pointer is still over the control; it takes another enter
// event to show it again.
void SelectableToggleObject::OnPointerDown(Engine::PointerEventData&) { Show(false); }
void SelectableToggleObject::OnPointerUp(Engine::PointerEventData&) { Show(false); }
void SelectableToggleObject::OnDisable() { Show(false); }
