#pragma once
// The UI's input: turns raw SDL events (mouse, fingers, wheel, keys, text, gamepad) into
// pointer and selection events for the components under the pointer or selected. One per
// world, made on first use. It takes the world's PlatformEvents (the window's events and
// scripted ones) in the frame's input step; HandleSdlEvent handles one event at once.
//
// Pointer events go to the top-most UI element under the pointer that takes raycasts, and
// from there up its parents to the first object with a handler of that kind. Enter and exit go
// to every object from the element up to the root, as the pointer crosses their borders.
// Exit is also sent when a finger lifts and when an element the pointer is over is disabled
// or destroyed (checked with every event and at the start and end of each frame).
//
// Keys: the arrows and the gamepad d-pad move the selection (IMoveHandler on the selected
// object; Selectable navigates), Tab / Shift+Tab step through the selectables in reading
// order, Return / KP_Enter / Space and gamepad A submit, Escape and gamepad B cancel. Keys
// and the pad only ever reach controls the player can see and point at
// (Selectable::IsNavigable): a control covered by an open window is neither moved to nor
// pressed. While focus was last moved with keys or the pad, a frame outlines the focused
// control (FocusFrame). Every key also
// goes to an IKeyHandler on the selected object; while the selected object has one (an input
// field being edited), the keyboard is its alone: no move, submit or cancel come from the
// keyboard then (Tab still moves on; the gamepad still navigates). Text typed goes to an
// ITextInputHandler on the selected object.
#include <cstdint>
#include <list>
#include <vector>

#include "engine/base/Event.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/PointerEvents.h"

union SDL_Event;

namespace Engine {

class Graphic;
class Selectable;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int layer = 0;        // the object's layer
    int canvasOrder = 0;  // the sort order of its root canvas
    int depth = 0;        // draw order inside that canvas (later is on top)
};

class EventSystem {
public:
    EventSystem();  // joins the current world's frame and its platform events
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current world's event system, made on first use.
    static EventSystem& Current();
    static EventSystem* Find();

    // Every UI element that takes raycasts at a screen point, top-most first: overlay
    // canvases above camera canvases, higher sort order first, then later drawn first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;

    // Whether the mouse or any finger is over a UI element that takes raycasts.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object (IDeselectHandler), selects the new one (ISelectHandler) and
    // raises onSelectionChanged. Null clears the selection. Ignored while a change is running.
    void SetSelectedGameObject(GameObject* go);
    // Where keyboard or gamepad navigation starts when nothing is selected (else the first
    // selectable in reading order).
    GameObject* firstSelectedGameObject() const { return firstSelected_.Get(); }
    void SetFirstSelectedGameObject(GameObject* go) { firstSelected_ = go; }

    // Handles one event now (the queue calls this for each of the frame's events).
    void HandleSdlEvent(const SDL_Event& event);

    // Return or KP_Enter was released during the current frame (an event handled between
    // frames counts for the next one).
    bool ReturnReleasedThisFrame() const;

    Event<GameObject*> onSelectionChanged;

    // The outline around the focused control (shown while focus was moved with keys or a pad).
    const FocusFrame& focusFrame() const { return focusFrame_; }

    // Screen pixels a pressed pointer must move before a drag starts.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Off: presses, the wheel, keys, gamepad buttons and text are ignored (hover is still
    // tracked).
    bool sendNavigationEvents = true;

    // The state of a pointer that is down or hovering, or null.
    const PointerEventData* PointerData(int pointerId) const;

    // Sends exit to hovered objects that were disabled or destroyed and ends presses and drags
    // on them. Runs by itself with every event and frame; components may call it when they
    // switch something off.
    void ReleaseInactive();

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // pointerEnter and its parents, deepest first
        std::int64_t fingerId = 0;
        bool down = false;
        bool active = false;  // the mouse has been seen / the finger is touching
    };

    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    Pointer& MousePointer();
    Pointer* FingerPointer(std::int64_t fingerId, bool create);

    void PointerMoved(Pointer& p, Vec2 position);
    void PointerPressed(Pointer& p, int button);
    void PointerReleased(Pointer& p);
    void UpdateHover(Pointer& p, GameObject* target);
    void ExitAll(Pointer& p);
    void ProcessDrag(Pointer& p);
    void EndPress(Pointer& p, bool sendUp);
    void Scroll(Vec2 wheel);
    void KeyDown(int key, std::uint16_t mods, bool repeat);
    void KeyUp(int key);
    void Navigate(MoveDirection dir);
    void Tab(bool backwards);
    void Submit();
    void Cancel();
    GameObject* TopHit(Vec2 screenPoint) const;
    void FrameStart();
    void FrameEnd();
    void PlaceFocusFrame();
    // The selected object when keys may act on it: usable, and reachable when a control.
    GameObject* FocusedObject() const;

    std::list<Pointer> pointers_;  // stable: handlers run while we hold one
    Ref<GameObject> selected_;
    Ref<GameObject> firstSelected_;
    bool selecting_ = false;
    float dragThreshold_ = 10;
    std::int64_t returnReleasedFrame_ = -1;
    int inputHook_ = 0, endHook_ = 0, lateHook_ = 0;
    FocusFrame focusFrame_;
    bool focusFromKeys_ = false;  // focus was last moved with keys or a pad, not a pointer
    Subscription eventSub_;
};

}  // namespace Engine
