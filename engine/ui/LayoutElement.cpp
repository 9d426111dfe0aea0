#include "engine/ui/LayoutElement.h"

namespace Engine {

LayoutSizes LayoutElement::LayoutInput(RectTransform::Axis axis) const {
    if (axis == RectTransform::Axis::Horizontal) return {minWidth, preferredWidth, flexibleWidth};
    return {minHeight, preferredHeight, flexibleHeight};
}

}  // namespace Engine
