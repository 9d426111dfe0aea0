#pragma once
// Layout groups place (and may size) the children of their element: in a row, in a column or
// in a grid. A child takes part while it is active and no LayoutElement leaves it out; the
// group moves its anchors to its own top-left corner and writes its position and size, so
// children lose their own anchoring while they are in a group.
//
// Rows and columns: along the main axis each child gets its preferred size when there is
// room (down to its minimum when there is not, in proportion), plus a share of the leftover
// by its flexible weight; force-expand gives every child a weight of at least 1. Across, a
// child spans the group's inner height (width) up to its preferred size, or all of it when
// flexible. With child control off along an axis the group only places the children and
// keeps their sizes. Leftover space that nobody takes goes where the child alignment says.
//
// The group's own minimum and preferred sizes are its children's plus padding and spacing,
// so a ContentSizeFitter or a parent group can size it in turn.
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Math.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"

namespace Engine {

// Inner margins of a group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController, public ILayoutSettings {
public:
    RectOffset padding;
    // Where children go when they do not fill the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Whether the group writes its children's size along axis.
    virtual bool ControlsChildSize(RectTransform::Axis axis) const = 0;

    // The children the group lays out, in hierarchy order.
    std::vector<RectTransform*> LayoutChildren() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    RectTransform* OwnRect() const;
    float OwnSize(int axis) const;
    // 0, 0.5 or 1: left, centre, right across x; top, middle, bottom down y.
    float AlignmentOnAxis(int axis) const;
    // Where content of the given size (padding excluded) starts, measured from the left or
    // the top edge.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;

    // Puts a child at pos from the group's left (axis 0) or top (axis 1) edge with the given
    // size, or keeping its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    // The settings, then the children in order (an added, removed or moved child counts).
    void AppendLayoutSettings(std::vector<std::uint64_t>& out) const override;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    bool ControlsChildSize(RectTransform::Axis axis) const override {
        return axis == RectTransform::Axis::Horizontal ? childControlWidth : childControlHeight;
    }
    void AppendLayoutSettings(std::vector<std::uint64_t>& out) const override;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    LayoutSizes CalcAlongAxis(int axis, bool isVertical) const;
    void SetChildrenAlongAxis(int axis, bool isVertical) const;

private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
};

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    LayoutSizes LayoutInput(RectTransform::Axis axis) const override {
        return CalcAlongAxis(axis == RectTransform::Axis::Horizontal ? 0 : 1, false);
    }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// Children stacked, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    LayoutSizes LayoutInput(RectTransform::Axis axis) const override {
        return CalcAlongAxis(axis == RectTransform::Axis::Horizontal ? 0 : 1, true);
    }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in cells of one size, filled row by row (or column by column) from a corner. With
// a fixed column (row) count the grid has that many columns (rows); flexible fits as many
// columns as the width allows. Every child is sized to the cell.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // 1 or more

    bool ControlsChildSize(RectTransform::Axis) const override { return true; }
    LayoutSizes LayoutInput(RectTransform::Axis axis) const override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    int Count() const { return constraintCount < 1 ? 1 : constraintCount; }
    void SetCellsAlongAxis(int axis) const;

public:
    void AppendLayoutSettings(std::vector<std::uint64_t>& out) const override;
};

}  // namespace Engine
