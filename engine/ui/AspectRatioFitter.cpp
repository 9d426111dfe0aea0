/*
 * Resizes an element to a fixed width-to-height ratio during layout. Enabling registers it as a
 * layout controller; the horizontal pass then runs Fit, which gets the wanted size from FittedSize
 * and writes only the rect values that differ.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void AspectRatioFitter::OnEnable() { LayoutUtility::AddController(*this); }

void AspectRatioFitter::OnDisable() { LayoutUtility::RemoveController(*this); }

void AspectRatioFitter::AppendLayoutSettings(std::vector<std::uint64_t>& out) const {
    out.insert(out.end(), {static_cast<std::uint64_t>(aspectMode), Number(aspectRatio)});
}

Vec2 AspectRatioFitter::FittedSize(AspectMode mode, float ratio, Vec2 own, Vec2 parent) {
    if (ratio <= 0) return own;
    switch (mode) {
        case AspectMode::None: return own;
        case AspectMode::WidthControlsHeight: return {own.x, own.x / ratio};
        case AspectMode::HeightControlsWidth: return {own.y * ratio, own.y};
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            if (parent.x <= 0 || parent.y <= 0) return own;
            // In a 1600x900 parent with ratio 1 the parent is wider (1.78 > 1), so fitting goes by
            // height and gives 900x900, while enveloping goes by width and gives 1600x1600.
            const bool parentWider = parent.x / parent.y > ratio;
            // Fit: the narrower way binds; envelope: the wider way does.
            const bool byHeight = (mode == AspectMode::FitInParent) == parentWider;
            return byHeight ? Vec2{parent.y * ratio, parent.y} : Vec2{parent.x, parent.x / ratio};
        }
    }
    return own;
}

void AspectRatioFitter::Fit() {
    if (aspectMode == AspectMode::None || aspectRatio <= 0) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const GameObject* parentObject = gameObject().parentObject();
    const RectTransform* parent = parentObject ? parentObject->GetComponent<RectTransform>() : nullptr;
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    const Vec2 want = FittedSize(aspectMode, aspectRatio, rt->size(), parentSize);
    if (aspectMode == AspectMode::FitInParent || aspectMode == AspectMode::EnvelopeParent) {
        if (!parent) return;
        if (rt->anchorMin() != Vec2{0, 0} || rt->anchorMax() != Vec2{1, 1}) rt->SetAnchors({0, 0}, {1, 1});
        if (rt->anchoredPosition() != Vec2{}) rt->SetAnchoredPosition({});
        // With the anchors spanning the parent, sizeDelta is the difference from the parent's
        // size: 900x900 wanted in 1600x900 gives (-700, 0).
        const Vec2 delta = want - parentSize;
        if ((rt->sizeDelta() - delta).SqrMagnitude() > 1e-6f) rt->SetSizeDelta(delta);
        return;
    }
    // These modes keep the anchors; the small tolerance stops rounding noise from causing a write
    // on each layout.
    const Vec2 now = rt->size();
    if (std::abs(now.x - want.x) > 1e-4f) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, want.x);
    if (std::abs(now.y - want.y) > 1e-4f) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, want.y);
}

}  // namespace Engine
