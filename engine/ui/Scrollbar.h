#pragma once
// A bar whose handle shows which part of something longer is in view: size is the visible
// fraction, value (0..1) where the view is. Drag the handle, or press the track beside it to
// move one handle's length towards the press.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    // The handle, a child of the track it slides along.
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    // More than 1: the value snaps to that many evenly spaced stops.
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(MoveDirection direction) override;
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;

    void OnEnable() override;

private:
    bool Horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float Snap(float v) const;
    float StepSize() const { return steps_ > 1 ? 1.0f / static_cast<float>(steps_ - 1) : 0.1f; }
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    bool MayDrag(const PointerEventData& data) const;
    RectTransform* Track() const;

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    Vec2 offset_{};
};

}  // namespace Engine
