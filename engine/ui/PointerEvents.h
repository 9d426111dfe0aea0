#pragma once
// What the event system tells UI components: the pointer's state and the handler interfaces a
// component mixes in to hear about it. A component receives an event only while it is active
// and enabled.
//
// Positions are screen pixels with y up from the bottom (the same space as
// RectTransform::ContainsScreenPoint). The mouse is pointer -1; fingers are 0, 1, 2, ... in
// the order they touched (a lifted finger's number is reused by the next touch).
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Engine {

struct PointerEventData {
    int pointerId = -1;
    Vec2 position, delta, pressPosition;
    int button = 0;  // 0 left (and every finger), 1 right, 2 middle
    Ref<GameObject> pointerPress;  // the object that took the down event (or the click handler)
    Ref<GameObject> pointerEnter;  // the top-most object under the pointer
    Ref<GameObject> pointerDrag;   // the object that would receive drag events
    bool dragging = false;
    float scrollDelta = 0;   // wheel notches, positive away from the user (scroll up)
    float scrollDeltaX = 0;  // wheel notches sideways, positive to the right
    bool used = false;
    void Use() { used = true; }

    // Press bookkeeping the event system keeps between down and up.
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the down event
    bool eligibleForClick = false;
    // A handler may turn this off in OnInitializePotentialDrag so that dragging starts at
    // the first move (sliders and scroll bars do).
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = -1;
};

enum class MoveDirection { Left, Up, Right, Down, None };

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Sent to the drag handler when the pointer goes down on it, before any move.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Sent to the object under the pointer when a drag ends over it.
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
struct ICancelHandler {
    virtual ~ICancelHandler() = default;
    virtual void OnCancel() = 0;
};
struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual void OnMove(MoveDirection direction) = 0;
};
struct ITextInputHandler {
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
};
struct IKeyHandler {
    virtual ~IKeyHandler() = default;
    virtual void OnKey(int sdlKeycode, bool down) = 0;
};

// The first active and enabled component of go that implements Handler, or null.
template <class Handler>
Handler* FindHandler(const GameObject& go) {
    if (!go.activeInHierarchy()) return nullptr;
    for (const auto& c : go.components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

// The nearest object from go up through its parents with a Handler, or null.
template <class Handler>
GameObject* FindHandlerInParents(GameObject* go) {
    for (; go; go = go->parentObject())
        if (FindHandler<Handler>(*go)) return go;
    return nullptr;
}

// Calls fn(handler) on every active and enabled Handler of go; false when there was none.
// Handlers are gathered first, so one that disables or destroys the object is safe.
template <class Handler, class F>
bool ExecuteOn(GameObject* go, F&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<Handler*>(c));
    }
    return !targets.empty();
}

}  // namespace Engine
