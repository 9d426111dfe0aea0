#pragma once
// A UI image: a sprite (or plain white) stretched over the element's rectangle, 9-sliced by
// the sprite's borders, or partly filled (a bar or a clock-hand sweep).
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    // Sliced: the borders scale with 1 / (pixelsPerUnit / 100 * multiplier).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0.01f ? m : 0.01f; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v) { fillCenter_ = v; }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Clamp01(f); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }

    // Sizes the element to the sprite's pixels (at 100 pixels per unit).
    void SetNativeSize();

    void Populate(CanvasBatch& batch) override;

    TweenHandle FillTo(float amount, float duration);

private:
    void PopulateSliced(CanvasBatch& batch, const Rect& r, Color c);
    void PopulateFilled(CanvasBatch& batch, const Rect& r, const Rect& uv, Color c);
    void PopulateRadial(CanvasBatch& batch, const Rect& r, const Rect& uv, Color c);

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace Engine
