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
// The pass runs after the late update of a frame in which something marked the layout dirty
// (a rectangle's size, anchors or pivot, a label's text or font, an element switched on or
// off, a controller or layout element added or removed), a canvas changed size, or a group,
// fitter or layout element has other settings or a group other children than the last pass
// saw; then it places every canvas's elements, so raycasts and the picture agree. Otherwise
// it does nothing: a settled layout costs no pass, no transform changes, no size notices.
// Widths go first, then heights (a wrapped label's height depends on the width it was
// given). Within an axis the content size fitters size their own elements first, deepest
// first, then the groups place their children from the top of the hierarchy down.
//
// Not seen by the check: a sprite change on an image (set a size or call MarkLayoutDirty) and
// an element moved to another parent (the same).
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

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

// A layout component whose settings are plain fields: the frame's check asks whether they
// changed since it last looked.
class ILayoutSettings {
public:
    virtual ~ILayoutSettings() = default;
    // Everything the component's part in the layout depends on, as numbers.
    virtual void AppendLayoutSettings(std::vector<std::uint64_t>& out) const = 0;
    // Whether the settings differ from those of the last call (the first call: yes).
    bool LayoutSettingsChanged();

protected:
    static std::uint64_t Number(float v) { return std::bit_cast<std::uint32_t>(v); }

private:
    std::vector<std::uint64_t> seen_, now_;
    bool known_ = false;
};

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

    // ---- when the pass runs ----
    // Something that decides sizes or places changed: the next UpdateDirtyLayout lays out.
    // Changes made by the pass itself do not count.
    static void MarkLayoutDirty();
    // Lays out what is dirty now (see above): the pass and the placing of every canvas's
    // elements when anything changed, else nothing. The world runs it once a frame after the
    // late update; the renderer's call before drawing is free once that has run. Within a
    // frame it runs at most once; between frames (tests, tools) whenever something changed.
    static void UpdateDirtyLayout();
    // Passes UpdateDirtyLayout has run in the current world.
    static std::uint64_t DirtyLayoutPasses();

    // Plumbing: controllers take part in the pass while they are enabled; components with
    // settings of their own (layout elements) are watched while they are enabled.
    static void AddController(Component& controller);
    static void RemoveController(Component& controller);
    static void AddWatched(Component& component);
    static void RemoveWatched(Component& component);
};

}  // namespace Engine
