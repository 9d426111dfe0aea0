#pragma once
// Keeps its element at one width-to-height ratio. Two modes follow the parent instead of the
// element's own size: FitInParent is as large as fits inside the parent (letterboxed),
// EnvelopeParent as small as covers the parent (cropped at its edges): a backdrop that keeps
// its proportions at any window shape. In those two modes the element is centred on its
// parent and its anchors span the parent. Runs in the layout pass, so a window resize refits.
#include "engine/object/Component.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

class AspectRatioFitter : public Component, public ILayoutSelfController, public ILayoutSettings {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  // width / height; not positive: the fitter does nothing

    void SetLayoutHorizontal() override { Fit(); }
    void SetLayoutVertical() override {}

    void OnEnable() override;
    void OnDisable() override;
    void AppendLayoutSettings(std::vector<std::uint64_t>& out) const override;

    // The size the element takes inside a parent of the given size (modes that read the
    // parent), or for its own size (the other two).
    static Vec2 FittedSize(AspectMode mode, float aspectRatio, Vec2 own, Vec2 parent);

private:
    void Fit();
};

}  // namespace Engine
