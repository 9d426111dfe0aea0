/*
 * Hands the layout code an element's size overrides one axis at a time, and has the element
 * watched only while it is enabled.
 */
#include "engine/ui/LayoutElement.h"

namespace Engine {

LayoutSizes LayoutElement::LayoutInput(RectTransform::Axis axis) const {
    if (axis == RectTransform::Axis::Horizontal) return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

void LayoutElement::OnEnable() { LayoutUtility::AddWatched(*this); }

void LayoutElement::OnDisable() { LayoutUtility::RemoveWatched(*this); }

void LayoutElement::AppendLayoutSettings(std::vector<std::uint64_t>& out) const {
    // The priority goes through 32 bits first, so a negative one is not sign-extended: -1 is
    // stored as 4294967295.
    out.insert(out.end(), {std::uint64_t{ignoreLayout}, Number(minWidth), Number(minHeight), Number(preferredWidth),
                           Number(preferredHeight), Number(flexibleWidth), Number(flexibleHeight),
                           static_cast<std::uint64_t>(static_cast<std::uint32_t>(layoutPriority))});
}

}  // namespace Engine
