/*
 * Turns SDL input into calls on UI objects: pointer events go to what a raycast finds under the
 * pointer, keys and controller buttons to the selected object. HandleSdlEvent is the entry for
 * input; the mouse and each finger keep their hover, press and drag state between events in a
 * record in pointers_. Hooks at the start and end of the frame refresh the mouse's hover and let
 * go of objects that went inactive or are being destroyed. Handlers can run any code, so objects
 * are held in Refs and often looked up again after a call.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/gfx/PlatformEvents.h"
#include "engine/gfx/Screen.h"
#include "engine/time/Time.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {
namespace {

// Fingers are numbered from 0 up, so the mouse can't share an id with one.
constexpr int kMouseId = -1;
constexpr float kDoubleClickTime = 0.3f;

// An object marked for destruction counts as unusable even while it is still active.
bool Usable(const GameObject* go) { return go && go->activeInHierarchy() && !go->IsDestroying(); }

// Exit also reaches objects that are being switched off or destroyed: that is when the
// handler most needs to hear that the pointer is gone.
void SendExit(GameObject* go, PointerEventData& data) {
    if (!go) return;
    // Targets are gathered before the first call, because a handler may add or remove components
    // and so upset a walk over the live list. Each Ref is checked again before its turn.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<IPointerExitHandler*>(c.get()) && c->enabled()) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.Get()) dynamic_cast<IPointerExitHandler*>(c)->OnPointerExit(data);
}

void SendEnter(GameObject* go, PointerEventData& data) {
    ExecuteOn<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// Place of an object in the scene hierarchy: scene, root, then sibling indices, so that
// comparing two tells which comes first in pre-order.
std::vector<int> HierarchyPath(const GameObject& go) {
    // Built from the object upwards and reversed at the end. The third child of the first root in
    // the first scene gives {0, 0, 2}; its parent's {0, 0} is a prefix and so compares as earlier.
    std::vector<int> path;
    const GameObject* g = &go;
    for (; g->parentObject(); g = g->parentObject()) {
        const auto& siblings = g->parentObject()->children();
        int index = 0;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == g) index = static_cast<int>(i);
        path.push_back(index);
    }
    // Both stay 0 when there is no current world or the scene isn't among the loaded ones.
    int rootIndex = 0, sceneIndex = 0;
    if (World* w = World::CurrentOrNull()) {
        const auto scenes = w->scenes().LoadedScenes();
        for (std::size_t s = 0; s < scenes.size(); ++s) {
            if (scenes[s] != g->scene()) continue;
            sceneIndex = static_cast<int>(s);
            const auto roots = scenes[s]->GetRootGameObjects();
            for (std::size_t r = 0; r < roots.size(); ++r)
                if (roots[r] == g) rootIndex = static_cast<int>(r);
        }
    }
    path.push_back(rootIndex);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

struct Hit {
    RaycastResult result;
    // Larger is nearer the viewer.
    int overlay;
    float cameraDepth;
    int sortingLayer;
    // Decides between canvases that tie on all the keys above and on canvas order.
    std::vector<int> canvasPath;
};

// Walks the subtree in pre-order, parents before children and siblings in order. depth is shared
// through the whole recursion, so a graphic met later gets a larger number and counts as nearer.
void CollectHits(GameObject& go, Canvas& root, Vec2 point, int& depth, std::vector<RaycastResult>& out) {
    // A disabled nested canvas takes its whole subtree out of the raycast, not just its own
    // graphics.
    if (&go != &root.gameObject())
        if (const Canvas* nested = go.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    for (const auto& c : go.components()) {
        auto* node = dynamic_cast<RenderNode*>(c.get());
        if (!node || node->nodeKind() != RenderNode::NodeKind::Graphic) continue;
        auto* g = static_cast<Graphic*>(node);
        if (!g->isActiveAndEnabled()) continue;
        // Counted before the raycast, so depth is the graphic's place among all active graphics in
        // the canvas, hit or not.
        const int d = depth++;
        if (g->Raycast(point)) out.push_back({Ref<GameObject>(&go), Ref<Graphic>(g), go.layer(), root.sortingOrder(), d});
    }
    const auto& children = go.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        if (child.activeSelf() && !child.IsDestroying()) CollectHits(child, root, point, depth, out);
    }
}

MoveDirection DirectionOfKey(int key) {
    switch (key) {
        case SDLK_LEFT: return MoveDirection::Left;
        case SDLK_RIGHT: return MoveDirection::Right;
        case SDLK_UP: return MoveDirection::Up;
        case SDLK_DOWN: return MoveDirection::Down;
        default: return MoveDirection::None;
    }
}

Vec2 CentreOf(const Selectable& s) {
    // Selectables without a RectTransform are placed by their transform's position instead.
    if (const auto* rt = s.GetComponent<RectTransform>()) return rt->WorldRect().Center();
    return s.transform().position().xy();
}

}  // namespace

// ---- life ----

EventSystem::EventSystem() {
    // The queue first: the frame's events are handed out before our hover check runs.
    eventSub_ = PlatformEvents::Current().onEvent.Subscribe([this](const SDL_Event& e) { HandleSdlEvent(e); });
    // The hooks capture this, so the destructor has to remove them while there is a world to
    // remove them from.
    World& world = World::Current();
    inputHook_ = world.AddHook(World::Hook::Input, [this] { FrameStart(); });
    endHook_ = world.AddHook(World::Hook::EndOfFrame, [this] { FrameEnd(); });
    lateHook_ = world.AddHook(World::Hook::PostLateUpdate, [this] { PlaceFocusFrame(); });
}

EventSystem::~EventSystem() {
    // The world destroys its systems while it is still the current one.
    if (World* w = World::CurrentOrNull()) {
        w->RemoveHook(inputHook_);
        w->RemoveHook(endHook_);
        w->RemoveHook(lateHook_);
    }
}

EventSystem& EventSystem::Current() { return World::Current().GetSystem<EventSystem>(); }

// For callers that may run while there is no current world: they get null then.
EventSystem* EventSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<EventSystem>() : nullptr;
}

// ---- raycasts ----

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<RaycastResult> out;
    std::vector<Hit> hits;
    for (Canvas* canvas : Canvas::AllCanvases()) {
        // Nested canvases are reached from their root by CollectHits; starting from them as well
        // would report their graphics twice.
        if (!canvas->isRootCanvas() || !canvas->gameObject().activeInHierarchy()) continue;
        const Camera* cam = canvas->DrawingCamera();
        if (cam && cam->targetTexture()) continue;  // not on the screen
        std::vector<RaycastResult> found;
        int depth = 0;
        CollectHits(canvas->gameObject(), *canvas, screenPoint, depth, found);
        if (found.empty()) continue;
        std::vector<int> path = HierarchyPath(canvas->gameObject());
        // A canvas without a drawing camera is an overlay. Camera depth and sorting layer are set
        // to 0 for overlays, so among themselves only canvas order, hierarchy and depth decide.
        for (auto& r : found)
            hits.push_back({std::move(r), cam ? 0 : 1, cam ? cam->depth() : 0.0f, cam ? canvas->sortingLayerIndex() : 0, path});
    }
    // Drawn last is on top: overlays after cameras, later cameras, higher layers and orders,
    // later in the hierarchy, later inside the canvas.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // The operands give descending order, so the front of the list is the topmost hit. Keys
        // are compared from the left: an overlay with order 0 beats a camera canvas with order 10,
        // because overlay comes first.
        return std::tie(a.overlay, a.cameraDepth, a.sortingLayer, a.result.canvasOrder, a.canvasPath, a.result.depth) >
               std::tie(b.overlay, b.cameraDepth, b.sortingLayer, b.result.canvasOrder, b.canvasPath, b.result.depth);
    });
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(std::move(h.result));
    return out;
}

GameObject* EventSystem::TopHit(Vec2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

bool EventSystem::IsPointerOverGameObject() const {
    // Casts afresh at each pointer's last position instead of reading the stored hover, so it also
    // sees elements that have moved since.
    for (const Pointer& p : pointers_)
        if (TopHit(p.data.position)) return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p && TopHit(p->data.position);
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    // Points into the live record, which FrameEnd erases once a finger has lifted, so it must not
    // be kept across frames.
    return p ? &p->data : nullptr;
}

// ---- pointers ----

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.data.pointerId == id) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.data.pointerId == id) return &p;
    return nullptr;
}

EventSystem::Pointer& EventSystem::MousePointer() {
    // The mouse record is made on first need and erased when the mouse leaves the window, so
    // elsewhere FindPointer can return null for the mouse.
    if (Pointer* p = FindPointer(kMouseId)) return *p;
    Pointer p;
    p.data.pointerId = kMouseId;
    p.active = true;
    pointers_.push_back(std::move(p));
    return pointers_.back();
}

EventSystem::Pointer* EventSystem::FingerPointer(std::int64_t fingerId, bool create) {
    // Only active records match. A lifted finger's record stays until the end of the frame, and a
    // new touch with the same SDL id in that time gets a record of its own.
    for (Pointer& p : pointers_)
        if (p.data.pointerId >= 0 && p.active && p.fingerId == fingerId) return &p;
    if (!create) return nullptr;
    // With ids 0 and 2 held, the next finger gets 1.
    int id = 0;
    while (FindPointer(id)) ++id;  // the smallest number no record holds
    Pointer p;
    p.data.pointerId = id;
    p.fingerId = fingerId;
    p.active = true;
    pointers_.push_back(std::move(p));
    return &pointers_.back();
}

void EventSystem::UpdateHover(Pointer& p, GameObject* target) {
    std::vector<Ref<GameObject>> chain;
    // Hovering covers the target and all its ancestors, deepest first; ReleaseInactive relies on
    // this order.
    for (GameObject* g = target; g; g = g->parentObject()) chain.emplace_back(g);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& r) {
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    // The record is brought up to date before any handler runs, so handlers see the new hover.
    // Objects in both chains hear nothing: moving from a button's label to the button itself sends
    // an exit to the label only. Exits go out before enters.
    const std::vector<Ref<GameObject>> old = p.hovered;
    p.hovered = chain;
    p.data.pointerEnter = target;
    for (const auto& r : old)
        if (!contains(chain, r)) SendExit(r.Get(), p.data);
    for (const auto& r : chain)
        if (!contains(old, r)) SendEnter(r.Get(), p.data);
}

void EventSystem::ExitAll(Pointer& p) {
    const std::vector<Ref<GameObject>> old = std::move(p.hovered);
    // A moved-from vector has no promised contents, so it is emptied explicitly before handlers
    // can look at it.
    p.hovered.clear();
    p.data.pointerEnter = nullptr;
    for (const auto& r : old) SendExit(r.Get(), p.data);
}

void EventSystem::PointerMoved(Pointer& p, Vec2 position) {
    // Must be taken before the position is overwritten.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    // The hover is settled before the drag, so drag handlers read the current pointerEnter.
    UpdateHover(p, TopHit(position));
    if (p.down) ProcessDrag(p);
}

void EventSystem::PointerPressed(Pointer& p, int button) {
    // Hides the focus frame until the next arrow, Tab or D-pad press.
    focusFromKeys_ = false;
    // Everything below works from pointerEnter, so it is looked up again first: elements may have
    // moved since the last event.
    UpdateHover(p, TopHit(p.data.position));
    PointerEventData& d = p.data;
    p.down = true;
    d.button = button;
    d.used = false;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    // Set before OnInitializePotentialDrag runs, so a handler there can clear it and have the drag
    // begin with the first move.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    GameObject* over = d.pointerEnter.Get();

    // Pressing elsewhere than the selected object lets go of the selection.
    if (FindHandlerInParents<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);

    // The nearest object that handles pointer down takes the press. If there is none, the nearest
    // click handler is remembered without a call, so that a release over it can still click.
    GameObject* pressed = FindHandlerInParents<IPointerDownHandler>(over);
    if (pressed)
        ExecuteOn<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        pressed = FindHandlerInParents<IPointerClickHandler>(over);

    const float now = World::CurrentOrNull() ? Time::unscaledTime() : 0.0f;
    if (pressed && d.pointerPress.Get() == pressed && d.clickTime >= 0 && now - d.clickTime < kDoubleClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;

    // The drag target is fixed at the press and may be an ancestor of the pressed object. The drag
    // itself begins in ProcessDrag, once the pointer moves.
    d.pointerDrag = FindHandlerInParents<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.Get())
        ExecuteOn<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessDrag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!Usable(drag)) return;
    if (!d.dragging) {
        const float moved = Vec2::Distance(d.position, d.pressPosition);
        // The distance is measured from the press point, not from the last event, so slow movement
        // adds up to a drag too.
        if (d.useDragThreshold && moved < dragThreshold_) return;
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // A drag taken by another object (a scroll view under a button) ends the press.
    if (GameObject* pressed = d.pointerPress.Get(); pressed && pressed != d.pointerDrag.Get()) {
        ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again, since the handlers called above may have changed or destroyed the drag target.
    if (GameObject* dragNow = d.pointerDrag.Get())
        ExecuteOn<IDragHandler>(dragNow, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerReleased(Pointer& p) {
    // A release can come without a press, for instance when the press arrived while
    // sendNavigationEvents was off.
    if (!p.down) return;
    // The click and the drop go to what is under the pointer now, so the hover is refreshed first.
    UpdateHover(p, TopHit(p.data.position));
    EndPress(p, true);
}

// Ends a press in a fixed order: up, click, drop, end of drag. Without sendUp only the drag is
// told, and the press is dropped silently.
void EventSystem::EndPress(Pointer& p, bool sendUp) {
    PointerEventData& d = p.data;
    p.down = false;
    GameObject* over = d.pointerEnter.Get();
    if (sendUp) {
        if (GameObject* pressed = d.pointerPress.Get()) {
            ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // The click handler under the release point must be the object that took the press:
            // pressing a button, sliding off it and letting go sends the up but no click.
            // pointerPress is read again below, as OnPointerUp may have changed it.
            GameObject* clickHandler = FindHandlerInParents<IPointerClickHandler>(d.pointerEnter.Get());
            if (d.eligibleForClick && clickHandler && d.pointerPress.Get() == clickHandler)
                ExecuteOn<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        // The drop comes before OnEndDrag, while dragging and pointerDrag are still set, so the
        // receiver can see what was dropped on it.
        if (d.dragging && d.pointerDrag.Get())
            if (GameObject* drop = FindHandlerInParents<IDropHandler>(over))
                ExecuteOn<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.dragging)
        if (GameObject* drag = d.pointerDrag.Get())
            ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared only after OnEndDrag, so its handler still sees the drag it is ending.
    d.dragging = false;
    d.pointerDrag = nullptr;
}

void EventSystem::Scroll(Vec2 wheel) {
    Pointer& p = MousePointer();
    // The wheel can turn over elements that moved under a still mouse, so the target is looked up
    // now.
    UpdateHover(p, TopHit(p.data.position));
    p.data.scrollDelta = wheel.y;
    p.data.scrollDeltaX = wheel.x;
    if (GameObject* target = FindHandlerInParents<IScrollHandler>(p.data.pointerEnter.Get()))
        ExecuteOn<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(p.data); });
    // The deltas hold only during the call, so nobody later reads an old scroll as a new one.
    p.data.scrollDelta = 0;
    p.data.scrollDeltaX = 0;
}

void EventSystem::ReleaseInactive() {
    for (Pointer& p : pointers_) {
        // Deepest first: a parent switched off takes its children with it.
        std::vector<Ref<GameObject>> keep;
        // Objects already destroyed have null Refs and land in neither list: there is nothing left
        // to send an exit to.
        std::vector<Ref<GameObject>> gone;
        for (const auto& r : p.hovered) {
            GameObject* g = r.Get();
            if (!g) continue;
            (Usable(g) ? keep : gone).push_back(r);
        }
        // Equal sizes mean that nothing was lost, and the hover stays as it is.
        if (keep.size() != p.hovered.size()) {
            p.hovered = keep;
            // hovered runs from the deepest object up, so the front of what is kept is the deepest
            // one still usable.
            p.data.pointerEnter = keep.empty() ? nullptr : keep.front().Get();
            for (const auto& r : gone) SendExit(r.Get(), p.data);
        }
        // Losing the pressed object cancels its click, but the pointer stays down until the real
        // release arrives.
        if (!Usable(p.data.pointerPress.Get())) {
            p.data.pointerPress = nullptr;
            p.data.eligibleForClick = false;
        }
        if (!Usable(p.data.pointerDrag.Get())) {
            p.data.pointerDrag = nullptr;
            p.data.dragging = false;
        }
    }
    // An object that is merely inactive stays selected; FocusedObject passes over it until it is
    // active again.
    if (GameObject* sel = selected_.Get(); sel && sel->IsDestroying()) SetSelectedGameObject(nullptr);
    // The object is already gone, so there is nobody to deselect; only the dead Ref is dropped,
    // without a notice.
    if (!selected_.Get()) selected_ = nullptr;
}

void EventSystem::FrameStart() {
    // Runs before the hover check, so that objects lost since the last event get their exit first.
    ReleaseInactive();
    // Elements may have moved under a still mouse.
    if (Pointer* mouse = FindPointer(kMouseId); mouse && mouse->active) UpdateHover(*mouse, TopHit(mouse->data.position));
}

void EventSystem::FrameEnd() {
    ReleaseInactive();
    // Lifted fingers stay readable for the frame they lifted in.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.active; });
}

// ---- selection and keys ----

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // OnSelect and OnDeselect run in the middle of a change. Letting them select something else
    // would nest one change inside another, so such calls are refused.
    if (selecting_) {
        Log::Error("EventSystem: a selection was asked for while the selection was changing; ignored",
                   go ? go->GetName() : std::string());
        return;
    }
    if (go == selected_.Get()) return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    if (old) ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // OnDeselect runs while selected_ still names the old object, OnSelect once it names the new
    // one.
    selected_ = go;
    if (go) ExecuteOn<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    // Cleared before the notice, so subscribers to onSelectionChanged may select something else.
    // The notice reads selected_ again, as go may have been destroyed by its own handler.
    selecting_ = false;
    onSelectionChanged.Invoke(selected_.Get());
}

bool EventSystem::ReturnReleasedThisFrame() const {
    return World::CurrentOrNull() && returnReleasedFrame_ == Time::frameCount();
}

GameObject* EventSystem::FocusedObject() const {
    GameObject* sel = selected_.Get();
    if (!Usable(sel)) return nullptr;
    // Objects without a Selectable have no such check and count as focused whenever they are
    // usable.
    if (const auto* control = sel->GetComponent<Selectable>(); control && !control->IsReachable()) return nullptr;
    return sel;
}

// Null takes the frame's target away, either because the pointer was used last or because nothing
// has the focus.
void EventSystem::PlaceFocusFrame() { focusFrame_.Follow(focusFromKeys_ ? FocusedObject() : nullptr); }

void EventSystem::Navigate(MoveDirection dir) {
    focusFromKeys_ = true;
    GameObject* sel = FocusedObject();
    // firstSelected_ is used if it is usable and, when it has a Selectable, reachable. Otherwise
    // navigation starts at the topmost navigable control, the leftmost one in a row.
    if (!sel) {
        // The first press only picks where navigation starts.
        GameObject* start = firstSelected_.Get();
        const auto* startControl = Usable(start) ? start->GetComponent<Selectable>() : nullptr;
        if (!Usable(start) || (startControl && !startControl->IsReachable())) {
            start = nullptr;
            std::vector<Selectable*> candidates;
            for (const auto& r : Selectable::AllSelectables())
                if (Selectable* s = r.Get(); s && s->IsNavigable()) candidates.push_back(s);
            std::stable_sort(candidates.begin(), candidates.end(), [](Selectable* a, Selectable* b) {
                const Vec2 ca = CentreOf(*a), cb = CentreOf(*b);
                if (std::abs(ca.y - cb.y) > 1) return ca.y > cb.y;
                return ca.x < cb.x;
            });
            if (!candidates.empty()) start = &candidates.front()->gameObject();
        }
        if (start) SetSelectedGameObject(start);
        return;
    }
    // The selected object decides where the move goes; nothing is chosen here.
    ExecuteOn<IMoveHandler>(sel, [dir](IMoveHandler& h) { h.OnMove(dir); });
}

void EventSystem::Tab(bool backwards) {
    focusFromKeys_ = true;
    std::vector<Selectable*> order;
    for (const auto& r : Selectable::AllSelectables())
        if (Selectable* s = r.Get(); s && s->IsNavigable()) order.push_back(s);
    // With nothing to go to the selection stays as it is, and the modulo below never sees a zero
    // n.
    if (order.empty()) return;
    // Reading order: rows from the top, left to right inside a row.
    std::stable_sort(order.begin(), order.end(), [](Selectable* a, Selectable* b) {
        const Vec2 ca = CentreOf(*a), cb = CentreOf(*b);
        if (std::abs(ca.y - cb.y) > 1) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    const int n = static_cast<int>(order.size());
    // Stays -1 when the selection isn't among the navigable controls: Tab then starts at the
    // first, Shift+Tab at the last.
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (&order[static_cast<std::size_t>(i)]->gameObject() == selected_.Get()) at = i;
    // Wraps at both ends. C++ keeps the sign in %, hence the added n: with 5 controls, going back
    // from 0 gives (-1 + 5) % 5 = 4.
    int next;
    if (at < 0)
        next = backwards ? n - 1 : 0;
    else
        next = ((at + (backwards ? -1 : 1)) % n + n) % n;
    order[static_cast<std::size_t>(next)]->Select();
}

void EventSystem::Submit() {
    // Submitting needs the focus, so a selected control that isn't reachable ignores it.
    if (GameObject* sel = FocusedObject())
        ExecuteOn<ISubmitHandler>(sel, [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Cancel() {
    // Weaker than Submit's test: a usable selected object is told of a cancel even if it isn't
    // reachable.
    if (GameObject* sel = selected_.Get(); Usable(sel))
        ExecuteOn<ICancelHandler>(sel, [](ICancelHandler& h) { h.OnCancel(); });
}

void EventSystem::KeyDown(int key, std::uint16_t mods, bool repeat) {
    GameObject* sel = selected_.Get();
    const bool tab = key == SDLK_TAB;
    // Tab is taken before the key handler below gets a chance, so the keyboard can always leave an
    // object that handles keys.
    if (tab) {
        Tab((mods & KMOD_SHIFT) != 0);
        return;
    }
    // An object with a key handler gets every other key, so arrows, Return, Space and Escape don't
    // navigate, submit or cancel while it is selected.
    if (Usable(sel) && FindHandler<IKeyHandler>(*sel)) {
        ExecuteOn<IKeyHandler>(sel, [key](IKeyHandler& h) { h.OnKey(key, true); });
        return;
    }
    if (const MoveDirection dir = DirectionOfKey(key); dir != MoveDirection::None) {
        Navigate(dir);
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) {
        // A held arrow keeps moving, but a held Return or Escape acts only once, on the first
        // press.
        if (!repeat) Submit();
    } else if (key == SDLK_ESCAPE) {
        if (!repeat) Cancel();
    }
}

void EventSystem::KeyUp(int key) {
    // Keeps a frame number and not a flag, so ReturnReleasedThisFrame turns false by itself in the
    // next frame. A release polled between frames with frameCount at 41 is stored as 42.
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        // Events polled between frames belong to the frame about to run.
        if (World* w = World::CurrentOrNull())
            returnReleasedFrame_ = w->clock().frameCount + (w->InFrame() ? 0 : 1);
    }
    GameObject* sel = selected_.Get();
    // Tab presses are never passed to key handlers, so their releases aren't either.
    if (key != SDLK_TAB && Usable(sel) && FindHandler<IKeyHandler>(*sel))
        ExecuteOn<IKeyHandler>(sel, [key](IKeyHandler& h) { h.OnKey(key, false); });
}

// ---- the one entry ----

void EventSystem::HandleSdlEvent(const SDL_Event& e) {
    // Done before each event, so that none is routed to objects that went away since the last one.
    ReleaseInactive();
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come on their own
            Pointer& p = MousePointer();
            p.active = true;
            PointerMoved(p, Screen::FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), e.motion.windowID));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button != SDL_BUTTON_LEFT) break;  // only the primary button presses
            Pointer& p = MousePointer();
            p.active = true;
            const Vec2 at = Screen::FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y), e.button.windowID);
            // A button event can carry a position that no motion event reported; moving there
            // first brings the hover and a running drag up to date.
            if (at != p.data.position) PointerMoved(p, at);
            // With sendNavigationEvents off the position and the hover still follow the mouse, but
            // button events, the wheel and keys are dropped.
            if (!sendNavigationEvents) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // A second down without an up between them is ignored, so a press in progress
                // isn't restarted.
                if (!p.down) PointerPressed(p, 0);
            } else {
                PointerReleased(p);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || !sendNavigationEvents) break;
            Vec2 wheel{e.wheel.preciseX, e.wheel.preciseY};
            // Falls back to whole notches when the precise values are both zero.
            if (wheel.x == 0 && wheel.y == 0) wheel = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
            // SDL marks a reversed wheel this way; negating it gives handlers the same sign in
            // both modes.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) wheel = -wheel;
            Scroll(wheel);
            break;
        }
        case SDL_FINGERDOWN: {
            Pointer* p = FingerPointer(e.tfinger.fingerId, true);
            // SDL gives finger positions as fractions with y downwards; this makes them pixels
            // with y upwards. On a screen 800 high, y 0.25 becomes 600.
            const Vec2 at{e.tfinger.x * static_cast<float>(Screen::width()),
                          (1 - e.tfinger.y) * static_cast<float>(Screen::height())};
            // Set directly, not through PointerMoved: a new finger has no earlier position to take
            // a delta from.
            p->data.position = at;
            p->data.delta = {};
            if (sendNavigationEvents)
                PointerPressed(*p, 0);
            else
                UpdateHover(*p, TopHit(at));
            break;
        }
        case SDL_FINGERMOTION: {
            Pointer* p = FingerPointer(e.tfinger.fingerId, false);
            // Motion of a finger with no active record is dropped; only a finger down makes one.
            if (!p) break;
            PointerMoved(*p, {e.tfinger.x * static_cast<float>(Screen::width()),
                              (1 - e.tfinger.y) * static_cast<float>(Screen::height())});
            break;
        }
        case SDL_FINGERUP: {
            Pointer* p = FingerPointer(e.tfinger.fingerId, false);
            if (!p) break;
            // The id is kept because p may not stay valid across handler calls; the record is
            // found again by id after each step.
            const int id = p->data.pointerId;
            const Vec2 at{e.tfinger.x * static_cast<float>(Screen::width()),
                          (1 - e.tfinger.y) * static_cast<float>(Screen::height())};
            if (at != p->data.position) PointerMoved(*p, at);
            p = FindPointer(id);  // handlers may have added pointers
            if (!p) break;
            PointerReleased(*p);
            p = FindPointer(id);
            if (!p) break;
            // A lifted finger hovers over nothing, unlike the mouse after a release.
            ExitAll(*p);
            p = FindPointer(id);
            // The record itself stays until FrameEnd, but FingerPointer no longer matches it.
            if (p) p->active = false;
            break;
        }
        case SDL_WINDOWEVENT:
            // While the button is down the record is kept, so a drag can go on outside the window
            // and still end. Otherwise it is removed, and IsPointerOverGameObject no longer counts
            // the mouse at its last position.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                if (Pointer* mouse = FindPointer(kMouseId); mouse && !mouse->down) {
                    ExitAll(*mouse);
                    std::erase_if(pointers_, [](const Pointer& p) { return p.data.pointerId == kMouseId; });
                }
            break;
        case SDL_KEYDOWN:
            if (sendNavigationEvents) KeyDown(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0);
            break;
        case SDL_KEYUP:
            if (sendNavigationEvents) KeyUp(e.key.keysym.sym);
            break;
        case SDL_TEXTINPUT:
            if (GameObject* sel = selected_.Get(); sendNavigationEvents && Usable(sel)) {
                const std::string text = e.text.text;
                ExecuteOn<ITextInputHandler>(sel, [&text](ITextInputHandler& h) { h.OnTextInput(text); });
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (!sendNavigationEvents) break;
            // These go straight to navigation, submit and cancel, so they work even when the
            // selected object takes the keyboard through a key handler.
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP: Navigate(MoveDirection::Up); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Navigate(MoveDirection::Down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Navigate(MoveDirection::Left); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Navigate(MoveDirection::Right); break;
                case SDL_CONTROLLER_BUTTON_A: Submit(); break;
                case SDL_CONTROLLER_BUTTON_B: Cancel(); break;
                default: break;
            }
            break;
        default: break;
    }
}

}  // namespace Engine
