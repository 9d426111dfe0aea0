#pragma once
// How big UI elements would like to be, and the layout pass that sizes and places them.
//
// Along each axis an element has a minimum, a preferred and a flexible size: a layout group
// gives each child at least its minimum, its preferred size when there is room, and shares
// what is left over by the flexible weights. The sizes come from the components on the
// element: a layout group (from its own children), a text label (its width on one line; its
// height wrapped at the width it has now), an image (its sprite's size) and a LayoutElement,
// whose values, where set, win over the others by its priority.
//
// The pass runs every frame after the late update and before drawing, so raycasts and the
// picture agree. Widths go first, then heights (a wrapped label's height depends on the width
// it was given). Within an axis the content size fitters size their own elements first,
// deepest first, then the groups place their children from the top of the hierarchy down.
// Only real changes are written, so a settled layout costs no transform changes and raises
// no size notices.
#include <string_view>

#include "engine/base/Math.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class Component;
class GameObject;
class Text;

// Sizes along one axis, in canvas units. In an ILayoutElement's answer a value below 0 means
// "no say"; the sizes LayoutUtility reports are never below 0.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// A component with a say in its element's size.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual LayoutSizes LayoutInput(RectTransform::Axis axis) const = 0;
    // Among the components that set a value, the highest priority wins; ties take the largest.
    virtual int LayoutPriority() const { return 0; }
};

// A component the layout pass asks to size or place elements.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own element (not its children): run before the groups.
class ILayoutSelfController : public ILayoutController {};

class LayoutUtility {
public:
    static float GetMinWidth(RectTransform& rt) { return GetSizes(rt, RectTransform::Axis::Horizontal).min; }
    static float GetPreferredWidth(RectTransform& rt) { return GetSizes(rt, RectTransform::Axis::Horizontal).preferred; }
    static float GetFlexibleWidth(RectTransform& rt) { return GetSizes(rt, RectTransform::Axis::Horizontal).flexible; }
    static float GetMinHeight(RectTransform& rt) { return GetSizes(rt, RectTransform::Axis::Vertical).min; }
    static float GetPreferredHeight(RectTransform& rt) { return GetSizes(rt, RectTransform::Axis::Vertical).preferred; }
    static float GetFlexibleHeight(RectTransform& rt) { return GetSizes(rt, RectTransform::Axis::Vertical).flexible; }
    // All three at once (preferred is never below min).
    static LayoutSizes GetSizes(RectTransform& rt, RectTransform::Axis axis);

    // Whether an element takes part in its parent group's layout: active, not being
    // destroyed, a UI rectangle, and no enabled LayoutElement asking to be left out.
    static bool TakesPartInLayout(const GameObject& go);

    // One line of utf8 in the label's font, size and style, in canvas units of the label's
    // canvas (no wrapping).
    static Vec2 MeasureText(const Text& label, std::string_view utf8);

    // Runs the layout pass now for the controllers at rt and below.
    static void ForceRebuildLayoutImmediate(RectTransform& rt);
    // Runs the layout pass now for every enabled controller of the current world.
    static void RebuildAll();

    // Plumbing: controllers take part in the pass while they are enabled.
    static void AddController(Component& controller);
    static void RemoveController(Component& controller);
};

}  // namespace Engine
