/*
 * Turns pointer positions and move commands into a value within the limits and shows it through
 * the anchors of the fill and handle. Value changes go through Set, which clamps, redraws and then
 * notifies. A press stores offset_, which UpdateDrag subtracts on later drags. For the keyboard,
 * OnMove asks the finders first: no neighbour on the slider's own axis means the move steps the
 * value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Null at any missing link, which lets ClickRect fall through to its next choice.
RectTransform* ParentRect(RectTransform* rt) {
    if (!rt) return nullptr;
    GameObject* parent = rt->gameObject().parentObject();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// A screen point in an element's own space (its pivot at 0,0).
Vec2 ToLocal(const RectTransform& rt, Vec2 screen) { return rt.LocalToCanvas().Inverse().Apply(screen); }

}  // namespace

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, so a slider running from 10 down to 0 works too.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Clamped on reading as well, because the limits and wholeNumbers are public and may change after
// value_ was stored.
float Slider::value() const { return Clamp(value_); }

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    if (std::abs(maxValue - minValue) < 1e-6f) return 0;
    return Clamp01(InverseLerp(minValue, maxValue, value()));
}

// Goes through SetValue, so it notifies and rounds: on 0..10 with wholeNumbers, 0.34 becomes 3.4,
// then 3, and reads back as 0.3.
void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

void Slider::Set(float v, bool notify) {
    // Clamping would not remove a NaN.
    if (!std::isfinite(v)) {
        Log::Error("Slider: the value is not a finite number; kept the old one", GetName());
        return;
    }
    const float next = Clamp(v);
    // Read through value(), so both sides of the comparison are clamped: at a maximum of 1,
    // setting 5 raises no event. Visuals are redrawn regardless and before the event, so listeners
    // find the handle in place.
    const float old = value();
    value_ = next;
    UpdateVisuals();
    if (notify && next != old) onValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
    const int axis = Horizontal() ? 0 : 1;
    const float n = normalizedValue();
    auto at = [axis](Vec2& v) -> float& { return axis == 0 ? v.x : v.y; };
    if (RectTransform* fill = fillRect.Get()) {
        // The cross axis keeps its full stretch. At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        Vec2 mn{0, 0}, mx{1, 1};
        Image* image = fill->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (Reversed()) {
            at(mn) = 1 - n;
        } else {
            at(mx) = n;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        at(mn) = at(mx) = Reversed() ? 1 - n : n;
        handle->SetAnchors(mn, mx);
    }
}

// Anchors are relative to the parent, so measuring the pointer in the handle's parent matches
// where the handle is drawn.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* r = ParentRect(handleRect.Get())) return r;
    if (RectTransform* r = ParentRect(fillRect.Get())) return r;
    return rect();
}

bool Slider::MayDrag(const PointerEventData& data) const {
    return isActiveAndEnabled() && IsInteractable() && data.button == 0;
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const Rect r = area->localRect();
    const float size = Horizontal() ? r.width : r.height;
    if (size <= 0) return;
    const Vec2 local = ToLocal(*area, data.position - offset_);
    // In an area 200 wide starting at -100, a local x of -40 lies 60 along, so t is 0.3, or 0.7
    // when reversed.
    const float along = Horizontal() ? local.x - r.x : local.y - r.y;
    const float t = Clamp01(along / size);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!MayDrag(data)) return;
    Selectable::OnPointerDown(data);
    // Cleared first, or the offset of an earlier grab would shift a press on the track.
    offset_ = {};
    RectTransform* handle = handleRect.Get();
    if (handle && handle->ContainsScreenPoint(data.position)) {
        // Grabbing the handle off centre should not make it jump.
        offset_ = data.position - handle->WorldRect().Center();
        if (Horizontal())
            offset_.y = 0;
        else
            offset_.x = 0;
    } else {
        UpdateDrag(data);
    }
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each event, so a slider disabled in mid-drag stops following.
    if (MayDrag(data)) UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnMove(MoveDirection dir) {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(dir);
        return;
    }
    const float step = StepSize();
    // Keeps the handle moving the way the key points: from right to left the step is -0.1 on 0..1,
    // so Left subtracts it and the value rises.
    const float forward = Reversed() ? -step : step;
    switch (dir) {
        case MoveDirection::Left:
            if (Horizontal() && !FindSelectableOnLeft()) SetValue(value() - forward);
            else Selectable::OnMove(dir);
            break;
        case MoveDirection::Right:
            if (Horizontal() && !FindSelectableOnRight()) SetValue(value() + forward);
            else Selectable::OnMove(dir);
            break;
        case MoveDirection::Up:
            if (!Horizontal() && !FindSelectableOnUp()) SetValue(value() + forward);
            else Selectable::OnMove(dir);
            break;
        case MoveDirection::Down:
            if (!Horizontal() && !FindSelectableOnDown()) SetValue(value() - forward);
            else Selectable::OnMove(dir);
            break;
        case MoveDirection::None: break;
    }
}

// Hiding the neighbour makes OnMove step the value. In the other modes a neighbour found on this
// axis takes the move instead.
Selectable* Slider::FindSelectableOnLeft() const {
    if (navigation().mode == Navigation::Mode::Automatic && Horizontal()) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Selectable* Slider::FindSelectableOnRight() const {
    if (navigation().mode == Navigation::Mode::Automatic && Horizontal()) return nullptr;
    return Selectable::FindSelectableOnRight();
}
Selectable* Slider::FindSelectableOnUp() const {
    if (navigation().mode == Navigation::Mode::Automatic && !Horizontal()) return nullptr;
    return Selectable::FindSelectableOnUp();
}
Selectable* Slider::FindSelectableOnDown() const {
    if (navigation().mode == Navigation::Mode::Automatic && !Horizontal()) return nullptr;
    return Selectable::FindSelectableOnDown();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Limits and direction are plain fields that redraw nothing when set, so the visuals catch up
    // here.
    UpdateVisuals();
}

}  // namespace Engine
