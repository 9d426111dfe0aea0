/*
 * Chooses and places the pointer picture. Awake turns cursorViewData into a lookup by type, hooks
 * up the draggable windows and decides between the system pointer and this view. Update then drops
 * dead window registrations, lets Choose derive a type from the grabber and the remaining windows,
 * and passes it to Set, which touches the image when the type changes. LateUpdate moves the object
 * to the pointer.
 */
#include "world/cursor/CursorView.h"

#include <algorithm>
#include <string>

#include "core/input/InputController.h"
#include "core/startup/Global.h"
#include "engine/base/Log.h"
#include "engine/input/SystemCursor.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "world/grabbing/Grabber.h"

namespace Game {

namespace {
const char* TypeName(CursorViewType type) {
    switch (type) {
        case CursorViewType::None: return "None";
        case CursorViewType::Pointing: return "Pointing";
        case CursorViewType::GrabOpen: return "GrabOpen";
        case CursorViewType::GrabClose: return "GrabClose";
    }
    return "?";
}
}  // namespace

InputController* CursorView::Input() {
    if (!input) {
        InputController* service = Global::IsReady() ? Global::Get<InputController>() : nullptr;
        input = service ? service : Engine::FindObjectOfType<InputController>(true);
    }
    return input.Get();
}

void CursorView::Awake() {
    cursorViewLookup.clear();
    for (const CursorViewData& data : cursorViewData)
        if (!cursorViewLookup.emplace(data.type, data).second)
            Engine::Log::Error(std::string("Two cursor pictures for the type ") + TypeName(data.type) +
                                   "; the first one is used",
                               GetName());

    // Windows register themselves while the pointer is over them, whatever the scheme. The
    // hook holds a handle, so once this view is gone it does nothing.
    const Engine::Ref<CursorView> self(this);
    IDraggableCanvasElement::SetCursorRegistration({
        [self](IDraggableCanvasElement& e) {
            if (CursorView* view = self.Get()) view->AddCanvasDraggableElement(e);
        },
        [self](IDraggableCanvasElement& e) {
            if (CursorView* view = self.Get()) view->RemoveCanvasDraggableElement(e);
        },
    });

    // currentType starts as None, so this call gets past the early return in Set and gives the
    // image its first sprite. It needs the lookup filled above.
    Set(CursorViewType::Pointing);

    // Without an input service there is no pointer to draw at: the system pointer stays.
    const InputController* service = Input();
    const bool touch = !service || service->IsUsingTouch();
    Engine::SystemCursor::SetVisible(touch);
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(!touch);
    SetEnabled(!touch);
}

void CursorView::Update() {
    const Grabber* grabber = Grabber::Instance();
    if (grabber) {
        if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(grabber->IsDragging() ? draggingAlpha : 1);
        if (Engine::Image* picture = image.Get())
            if (auto* rect = picture->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    }
    // Entries of destroyed windows are removed here because such a window may not have
    // unregistered itself; left in, they would pile up.
    std::erase_if(canvasDraggableElements, [this](const Registered& r) { return !IsAlive(r); });
    Set(Choose(grabber));
}

// With a timeToShowGrabIcon of 0.5 and focus gained at 10.0, an item that is merely focused gives
// no hand at 10.4 but an open hand at 10.6. Until then the choice falls through to the windows, so
// one under the pointer can still show a hand. Dragging skips the wait.
CursorViewType CursorView::Choose(const Grabber* grabber) const {
    if (grabber && grabber->IsGrabbingActive()) {
        const bool focusedLongEnough = Engine::Time::time() - grabber->FocusStartedTime() > timeToShowGrabIcon;
        if (grabber->IsDragging()) return CursorViewType::GrabClose;
        if (grabber->IsGrabbing() && focusedLongEnough) return CursorViewType::GrabClose;
        if (grabber->HasFocus() && focusedLongEnough) return CursorViewType::GrabOpen;
    }
    bool any = false;
    for (const Registered& r : canvasDraggableElements) {
        if (!IsAlive(r)) continue;
        if (r.element->IsGrabbing()) return CursorViewType::GrabClose;
        // Remembers the window but keeps looking, since a held window later in the list must win
        // over an open hand.
        any = true;
    }
    return any ? CursorViewType::GrabOpen : CursorViewType::Pointing;
}

void CursorView::LateUpdate() {
    InputController* service = Input();
    if (!service) return;
    const Engine::Vec2 pointer = service->CursorPosition();
    // Screen coordinates are written unconverted, which relies on the canvas being a screen space
    // overlay.
    transform().SetPosition({pointer.x, pointer.y, 0});
}

void CursorView::Set(CursorViewType type) {
    if (type == currentType) return;
    // Recorded before the image is checked, so CurrentType reports the requested type even when
    // there is no image or no sprite for it.
    currentType = type;
    Engine::Image* picture = image.Get();
    if (!picture) return;
    const auto it = cursorViewLookup.find(type);
    const std::shared_ptr<Engine::Sprite> sprite = it == cursorViewLookup.end() ? nullptr : it->second.sprite;
    picture->SetSprite(sprite);
    // No picture for the type: draw nothing rather than a white square.
    picture->SetEnabled(sprite != nullptr);
    if (!sprite) return;
    // Sprite pivots are fractions of the picture already, so the hot spot carries over as is.
    if (auto* rect = picture->GetComponent<Engine::RectTransform>()) rect->SetPivot(sprite->pivot);
}

// An element that is no engine object has an invalid id and counts as alive until it is removed,
// so it must unregister before it is destroyed.
bool CursorView::IsAlive(const Registered& r) const {
    return r.element && (!r.object.IsValid() || Engine::IsAlive(r.object));
}

void CursorView::AddCanvasDraggableElement(IDraggableCanvasElement& element) {
    // The interface does not expose an id, so the cast looks for the engine object behind it. The
    // id is taken now because a destroyed element could no longer be asked for it.
    const auto* object = dynamic_cast<const Engine::Object*>(&element);
    canvasDraggableElements.push_back({&element, object ? object->GetId() : Engine::ObjectId{}});
}

void CursorView::RemoveCanvasDraggableElement(IDraggableCanvasElement& element) {
    // Takes the first live match: a window added twice and removed once stays registered once. The
    // IsAlive test skips a stale entry whose address a new window has come to reuse.
    const auto it = std::find_if(canvasDraggableElements.begin(), canvasDraggableElements.end(),
                                 [this, &element](const Registered& r) { return r.element == &element && IsAlive(r); });
    if (it != canvasDraggableElements.end()) canvasDraggableElements.erase(it);
}

int CursorView::CanvasDraggableElementCount() const {
    return static_cast<int>(std::count_if(canvasDraggableElements.begin(), canvasDraggableElements.end(),
                                          [this](const Registered& r) { return IsAlive(r); }));
}

}  // namespace Game
