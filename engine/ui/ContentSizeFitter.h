#pragma once
// Sizes its own element to the element's minimum or preferred size along each axis (a list
// that grows with its entries, a label box that fits its text). The size is set around the
// pivot, keeping the anchors.
//
// An element whose size its parent's layout group controls is left to the group (the fitter
// says so once in the log): both would fight over the size every frame.
#include "engine/object/Component.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

class ContentSizeFitter : public Component, public ILayoutSelfController, public ILayoutSettings {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(RectTransform::Axis::Horizontal); }
    void SetLayoutVertical() override { Fit(RectTransform::Axis::Vertical); }

    void OnEnable() override;
    void OnDisable() override;
    void AppendLayoutSettings(std::vector<std::uint64_t>& out) const override;

private:
    void Fit(RectTransform::Axis axis);

    bool warned_ = false;
};

}  // namespace Engine
