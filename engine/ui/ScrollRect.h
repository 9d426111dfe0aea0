#pragma once
// A scroll view: content larger than its viewport, moved by dragging, by the wheel and by
// scroll bars. Elastic movement lets the content be pulled past its edges and springs it
// back; clamped movement stops at the edges; after a drag the content coasts (inertia).
//
// The content is expected to be a child of the viewport (the usual set-up); positions are
// the content's anchored position. normalizedPosition is (0, 0) at the left and bottom end,
// (1, 1) at the right and top end.
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // Null: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;      // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    // Canvas units per wheel notch. Wheel down shows what is below (or to the right, for a
    // view that only scrolls sideways).
    float scrollSensitivity = 40;
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;

    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };

    RectTransform* ViewRect() const;
    Box ViewBounds() const;
    Box ContentBounds() const;
    // How far the content must move (after moving it by delta) to be back inside its limits.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateScrollbars(Vec2 offset);
    bool LocalPointInView(Vec2 screen, Vec2& out) const;

    Vec2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vec2 pointerStartLocal_{};
    Vec2 contentStartPosition_{};
    Vec2 prevPosition_{};
    Box prevView_{}, prevContent_{};
    bool havePrev_ = false;
    SubscriptionSet scrollbarSubs_;
};

}  // namespace Engine
