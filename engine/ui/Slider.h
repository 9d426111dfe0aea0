#pragma once
// A value between minValue and maxValue picked by dragging (or clicking along the track) and
// stepped with left/right (up/down for vertical sliders) from the keyboard or a gamepad. The
// fill stretches from the start to the value; the handle sits at the value.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;

    // Within [minValue, maxValue], rounded when wholeNumbers.
    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    Event<float> onValueChanged;
    // The fill's anchors span from the start to the value (a filled Image gets its fill
    // amount instead); the handle's anchors sit at the value. Dragging measures along the
    // handle's parent (else the fill's parent, else the slider).
    Ref<RectTransform> fillRect, handleRect;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnMove(MoveDirection direction) override;
    // Automatic navigation leaves the slider's own axis to the value.
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;

    void OnEnable() override;

private:
    bool Horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float Clamp(float v) const;
    float StepSize() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f; }
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    bool MayDrag(const PointerEventData& data) const;
    RectTransform* ClickRect() const;

    float value_ = 0;
    Vec2 offset_{};
};

}  // namespace Engine
