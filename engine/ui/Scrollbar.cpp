/*
 * Holds a value from 0 to 1 and shows it by setting the handle's anchors within its parent, the
 * track. Presses, drags and direction keys are turned into a wanted value and passed to SetValue.
 * Set is where a value is snapped and drawn, and where listeners hear of it if it really changed.
 * The handle's size is a share of the track and also decides how far it can travel, so drawing,
 * paging and dragging all depend on it.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// The track is the handle's parent because anchors are fractions of the parent. Null without a
// handle, a parent or a rectangle on it.
RectTransform* Scrollbar::Track() const {
    RectTransform* handle = handleRect.Get();
    if (!handle) return nullptr;
    GameObject* parent = handle->gameObject().parentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

float Scrollbar::Snap(float v) const {
    v = Clamp01(v);
    // Five steps lie at 0, 0.25, 0.5, 0.75 and 1: 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. With 0
    // or 1 steps the value is continuous, which also avoids dividing by zero.
    if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Log::Error("Scrollbar: the value is not a finite number; kept the old one", GetName());
        return;
    }
    const float old = value_;
    value_ = Snap(v);
    UpdateVisuals();
    // Compared after snapping, so a drag within one step stays silent. The handle has already been
    // placed when listeners run.
    if (notify && value_ != old) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::isfinite(s) ? Clamp01(s) : size_;
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = std::max(0, steps);
    // Moves the present value onto the new steps and tells listeners if that changes it.
    Set(value_, true);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    // Across the bar the handle fills the whole track; lo and hi pick the axis that varies.
    Vec2 mn{0, 0}, mx{1, 1};
    float& lo = Horizontal() ? mn.x : mn.y;
    float& hi = Horizontal() ? mx.x : mx.y;
    // The value covers the track minus the handle: size 0.2 and value 0.5 give anchors 0.4 and
    // 0.6. Reversed counts from the far end: value 0.25 gives 0.6 and 0.8.
    const float movement = Clamp01(value_) * (1 - size_);
    if (Reversed()) {
        lo = 1 - movement - size_;
        hi = 1 - movement;
    } else {
        lo = movement;
        hi = movement + size_;
    }
    handle->SetAnchors(mn, mx);
}

bool Scrollbar::MayDrag(const PointerEventData& data) const {
    return isActiveAndEnabled() && IsInteractable() && data.button == 0;
}

// Where the handle's lower corner would be with its centre under the pointer, as a share of
// the track it can travel.
void Scrollbar::UpdateDrag(const PointerEventData& data) {
    RectTransform* track = Track();
    RectTransform* handle = handleRect.Get();
    if (!track || !handle) return;
    const Rect r = track->localRect();
    // The grip offset is in canvas pixels, like the pointer, so it is taken off before going into
    // the track's space.
    const Vec2 local = track->LocalToCanvas().Inverse().Apply(data.position - offset_);
    const float along = Horizontal() ? local.x - r.x : local.y - r.y;
    const float length = Horizontal() ? r.width : r.height;
    const float travel = length * (1 - size_);
    // A handle as long as the track has nowhere to go, and the division below needs a positive
    // length.
    if (travel <= 0) return;
    // On a track of 200 with size 0.2, a pointer at 100 puts the corner at 80 of 160 to travel:
    // 0.5.
    const float corner = along - length * size_ * 0.5f;
    const float t = corner / travel;
    SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!MayDrag(data)) return;
    RectTransform* handle = handleRect.Get();
    RectTransform* track = Track();
    // A press on the handle itself changes nothing; a drag may follow from there.
    if (!handle || !track || handle->ContainsScreenPoint(data.position)) return;
    // Beside the handle: one page towards the press.
    const Vec2 local = handle->LocalToCanvas().Inverse().Apply(data.position);
    const Rect h = handle->localRect();
    const float past = Horizontal() ? (local.x < h.x ? -1.0f : 1.0f) : (local.y < h.y ? -1.0f : 1.0f);
    // A page is one handle size, so value 0.5 with size 0.2 goes to 0.7. A size of zero would make
    // the press do nothing, hence the 0.1.
    const float page = size_ > 0 ? size_ : 0.1f;
    SetValue(value_ + past * (Reversed() ? -page : page));
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    if (!MayDrag(data)) return;
    offset_ = {};
    RectTransform* handle = handleRect.Get();
    if (handle && handle->ContainsScreenPoint(data.pressPosition)) {
        // Remembers where the handle was gripped, so it does not jump to centre itself under the
        // pointer. A drag begun beside the handle keeps a zero offset, and the centre goes to the
        // pointer.
        offset_ = data.pressPosition - handle->WorldRect().Center();
        if (Horizontal())
            offset_.y = 0;
        else
            offset_.x = 0;
    }
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (MayDrag(data)) UpdateDrag(data);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Scrollbar::OnMove(MoveDirection dir) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(dir);
        return;
    }
    // The sign flips for a reversed bar so that the handle still moves the way that was pressed.
    const float step = Reversed() ? -StepSize() : StepSize();
    switch (dir) {
        case MoveDirection::Left:
            // The value changes when the direction runs along the bar and no neighbour lies that
            // way; otherwise the press moves the selection.
            if (Horizontal() && !FindSelectableOnLeft()) SetValue(value_ - step);
            else Selectable::OnMove(dir);
            break;
        case MoveDirection::Right:
            if (Horizontal() && !FindSelectableOnRight()) SetValue(value_ + step);
            else Selectable::OnMove(dir);
            break;
        case MoveDirection::Up:
            if (!Horizontal() && !FindSelectableOnUp()) SetValue(value_ + step);
            else Selectable::OnMove(dir);
            break;
        case MoveDirection::Down:
            if (!Horizontal() && !FindSelectableOnDown()) SetValue(value_ - step);
            else Selectable::OnMove(dir);
            break;
        case MoveDirection::None: break;
    }
}

// With automatic navigation, neighbours along the bar's own axis are hidden, which leaves those
// directions to OnMove for changing the value. Other modes keep their neighbours.
Selectable* Scrollbar::FindSelectableOnLeft() const {
    if (navigation().mode == Navigation::Mode::Automatic && Horizontal()) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Selectable* Scrollbar::FindSelectableOnRight() const {
    if (navigation().mode == Navigation::Mode::Automatic && Horizontal()) return nullptr;
    return Selectable::FindSelectableOnRight();
}
// Up and down are kept for the value in the same way when the bar is vertical.
Selectable* Scrollbar::FindSelectableOnUp() const {
    if (navigation().mode == Navigation::Mode::Automatic && !Horizontal()) return nullptr;
    return Selectable::FindSelectableOnUp();
}
Selectable* Scrollbar::FindSelectableOnDown() const {
    if (navigation().mode == Navigation::Mode::Automatic && !Horizontal()) return nullptr;
    return Selectable::FindSelectableOnDown();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    // Places the handle to match the current value and size before any input arrives.
    UpdateVisuals();
}

}  // namespace Engine
