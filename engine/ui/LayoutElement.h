#pragma once
// Overrides what the layout groups read about an element's size, or leaves the element out of
// its parent group's layout altogether. A value below 0 is "not set": the element's other
// components (a label, an image, a group) decide it. The fields are read by the layout's
// frame check: a change is laid out in the frame it is made.
#include "engine/object/Component.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutSettings {
public:
    // Left out: the parent group neither places nor sizes the element, and it takes no room.
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    // Labels, images and groups answer at priority 0.
    int layoutPriority = 1;

    LayoutSizes LayoutInput(RectTransform::Axis axis) const override;
    int LayoutPriority() const override { return layoutPriority; }

    void OnEnable() override;
    void OnDisable() override;
    void AppendLayoutSettings(std::vector<std::uint64_t>& out) const override;
};

}  // namespace Engine
