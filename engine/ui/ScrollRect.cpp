/*
 * Turns drags, wheel steps and scroll bar values into the content's anchored position. The event
 * handlers move the content directly; LateUpdate then springs it back or lets it coast, or
 * measures its speed while a drag goes on. CalculateOffset is the shared rule for the limits,
 * comparing the content's box with the view's in the view's space. At the end of LateUpdate the
 * boxes and position are compared with those last reported, and a difference updates the bars and
 * raises onValueChanged. OnDrag depends on the start points stored by OnBeginDrag.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/object/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace Engine {
namespace {

// The first form lets the per-axis loops assign to a component; the second also takes temporaries
// such as size(), which cannot bind to a plain reference.
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Pulling past an edge gets harder the further it goes, never beyond one view size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // In a view of 400, a pull of 200 gives 1 - 1 / 1.275, about 0.216, so the content shows about
    // 86 past the edge. The sign follows the pull.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on. It then lands
    // exactly there with no speed left, so the spring does not swing: from 0 towards 10, a result
    // of 10.4 becomes 10.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Box ScrollRect::ViewBounds() const {
    const RectTransform* view = ViewRect();
    if (!view) return {};
    const Rect r = view->localRect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// The content's box in the viewport's space; content smaller than the view counts as the
// view's size, placed by the content's pivot, so it has nowhere to scroll.
ScrollRect::Box ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* view = ViewRect();
    if (!c || !view) return {};
    // Content space to canvas pixels, then back into the view's space, so scale and rotation of
    // either are counted.
    const Affine2D toView = view->LocalToCanvas().Inverse() * c->LocalToCanvas();
    const Rect r = c->localRect();
    const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    Box b{toView.Apply(corners[0]), toView.Apply(corners[0])};
    for (const Vec2& p : corners) {
        const Vec2 q = toView.Apply(p);
        b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
        b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
    const Box v = ViewBounds();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Axis(v.size(), axis) - Axis(b.size(), axis);
        if (excess <= 0) continue;
        // Grows the box so the pivot's side stays put. In a view from -200 to 200, content from
        // 100 to 200 with pivot 1 has an excess of 300: the centre goes from 150 to 0 and the box
        // matches the view, so content resting at the top has no offset.
        const float centre = (Axis(b.min, axis) + Axis(b.max, axis)) * 0.5f - excess * (Axis(pivot, axis) - 0.5f);
        Axis(b.min, axis) = centre - Axis(v.size(), axis) * 0.5f;
        Axis(b.max, axis) = centre + Axis(v.size(), axis) * 0.5f;
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    const Box v = ViewBounds();
    Box c = ContentBounds();
    const bool move[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!move[axis]) continue;
        const float mn = Axis(c.min, axis) + Axis(delta, axis);
        const float mx = Axis(c.max, axis) + Axis(delta, axis);
        const float minOffset = Axis(v.min, axis) - mn;
        const float maxOffset = Axis(v.max, axis) - mx;
        // A negative minOffset is a gap at the left or bottom: view 0 to 400 and content 30 to
        // 1030 give -30. Content from -700 to 300 leaves a gap at the other end and gives 100.
        // Both cannot happen at once, because ContentBounds is never smaller than the view. The
        // tolerance keeps rounding from counting as a gap.
        if (minOffset < -0.001f)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    // An axis that may not scroll keeps its present value, so callers can work out both axes
    // freely.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Box v = ViewBounds(), c = ContentBounds();
    const float hidden = c.size().x - v.size().x;
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    // Otherwise, a view starting at -200 over content starting at -500 with 600 hidden gives 0.5.
    // Content pulled past an edge gives values below 0 or above 1.
    if (hidden <= 0.001f) return v.min.x > c.min.x + 0.001f ? 1.0f : 0.0f;
    return (v.min.x - c.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    const Box v = ViewBounds(), c = ContentBounds();
    const float hidden = c.size().y - v.size().y;
    if (hidden <= 0.001f) return v.min.y > c.min.y + 0.001f ? 1.0f : 0.0f;
    return (v.min.y - c.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !std::isfinite(value)) return;
    const Box v = ViewBounds(), b = ContentBounds();
    const float hidden = Axis(b.size(), axis) - Axis(v.size(), axis);
    // For value 0.25, 600 hidden and a view starting at -200, the content should start at -350; if
    // it starts at -500 now, its position goes up by 150. Values outside 0 to 1 are not clamped
    // here.
    const float wantedMin = Axis(v.min, axis) - value * hidden;
    Vec2 pos = c->anchoredPosition();
    const float next = Axis(pos, axis) + wantedMin - Axis(b.min, axis);
    // Differences this small are ignored, so setting the place the content already has does not
    // stop its coasting.
    if (std::abs(Axis(pos, axis) - next) > 0.01f) {
        Axis(pos, axis) = next;
        c->SetAnchoredPosition(pos);
        // Left over speed would carry the content away from the place just asked for. The other
        // axis keeps its own.
        Axis(velocity_, axis) = 0;
    }
}

bool ScrollRect::LocalPointInView(Vec2 screen, Vec2& out) const {
    const RectTransform* view = ViewRect();
    if (!view) return false;
    const Affine2D m = view->LocalToCanvas();
    // A view scaled to nothing has no inverse; out is then left untouched.
    if (m.a * m.d - m.b * m.c == 0) return false;
    out = m.Inverse().Apply(screen);
    return true;
}

// ---- events ----

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    // A press stops coasting content at once, even if no drag follows.
    if (data.button == 0) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !content) return;
    // From where the press began, so the content stays under the finger once the drag
    // threshold is passed.
    if (!LocalPointInView(data.pressPosition, pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != 0 || !isActiveAndEnabled() || !content) return;
    Vec2 local;
    if (!LocalPointInView(data.position, local)) return;
    // Measured from the start of the drag rather than added up event by event, so rounding does
    // not build up and the content returns with the pointer.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // First moves the content fully back inside; elastic movement then gives part of the pull
    // back. For an offset of -200 in a view of 400, that is -200 + 86, leaving the content 86 past
    // the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Box v = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    // velocity_ is kept, so LateUpdate can let the content coast from here.
    if (data.button == 0) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    // Wheel up moves the view up: the content goes down.
    Vec2 delta{-data.scrollDeltaX, -data.scrollDelta};
    // A view that scrolls one way takes whichever wheel direction is stronger, so an ordinary
    // wheel also works on a sideways view.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        // The sign flips because wheel down must show what is to the right: the content goes up in
        // a vertical view but left in this one.
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = -delta.y;
        delta.y = 0;
    }
    // Makes the spring in the next LateUpdate three times slower, so it fights the wheel less.
    scrolling_ = true;
    Vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Clamped content is held at the edge right away; elastic content may go past it and is pulled
    // back in LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// ---- frame ----

void ScrollRect::OnEnable() {
    EventSystem::Current();  // something has to feed the view its drags
    // Cleared first so that no bar is subscribed twice. A bar assigned while the view is enabled
    // is not heard until the next OnEnable.
    scrollbarSubs_.Clear();
    if (Scrollbar* h = horizontalScrollbar.Get())
        scrollbarSubs_ += h->onValueChanged.Subscribe([this](float v) { SetHorizontalNormalizedPosition(v); });
    if (Scrollbar* v = verticalScrollbar.Get())
        scrollbarSubs_ += v->onValueChanged.Subscribe([this](float x) { SetVerticalNormalizedPosition(x); });
    // Makes the next LateUpdate set the bars and take its first readings without raising
    // onValueChanged.
    havePrev_ = false;
}

void ScrollRect::OnDisable() {
    scrollbarSubs_.Clear();
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
    const Box v = ViewBounds(), c = ContentBounds();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        // The handle shows the visible share and shrinks while the content is pulled past an edge:
        // a view of 400 over content of 1000 gives 0.4, and 0.3 when pulled by 100.
        h->SetSize(c.size().x > 0 ? Clamp01((v.size().x - std::abs(offset.x)) / c.size().x) : 1);
        // Without notice, or the bar would call back into SetHorizontalNormalizedPosition and, if
        // it snaps to steps, drag the content to the nearest one.
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* s = verticalScrollbar.Get()) {
        s->SetSize(c.size().y > 0 ? Clamp01((v.size().y - std::abs(offset.y)) / c.size().y) : 1);
        s->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring comes before coasting on an axis that is out of bounds; the other axis
            // may still coast in the same frame.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(velocity_, axis);
                const float smooth = scrolling_ ? elasticity * 3 : elasticity;
                Axis(position, axis) = SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed,
                                                  smooth, dt);
                // Very slow movement is cut to zero, as the decay alone would take very long to
                // reach it.
                if (std::abs(speed) < 1) speed = 0;
                Axis(velocity_, axis) = speed;
            } else if (inertia) {
                float& v = Axis(velocity_, axis);
                // The power of dt makes the slowdown independent of the frame rate: two frames of
                // half a second leave the same share as one of a full second.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                Axis(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Has to run before prevPosition_ is replaced below. Blending by dt * 10, about 16% in a 16 ms
    // frame, evens out jerky pointer movement, so the speed at release is not just that of the
    // last frame.
    if (dragging_ && inertia && dt > 0 && havePrev_) {
        const Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    const Box v = ViewBounds(), b = ContentBounds();
    const Vec2 now = c->anchoredPosition();
    if (!havePrev_ || v != prevView_ || b != prevContent_ || now != prevPosition_) {
        UpdateScrollbars(CalculateOffset({}));
        // The position was read before this call, so if a listener moves the content, the next
        // frame sees the difference and reports it.
        if (havePrev_) onValueChanged.Invoke(normalizedPosition());
        prevView_ = v;
        prevContent_ = b;
        prevPosition_ = now;
        havePrev_ = true;
    }
    scrolling_ = false;
}

}  // namespace Engine
