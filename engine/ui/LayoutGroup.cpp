/*
 * Measures and places the children of rows, columns and grids one axis at a time, with 0 for x and
 * 1 for y. Measuring (LayoutInput) only reads: it combines child or cell sizes with padding and
 * spacing. Placing compares the space needed with the group's own size and writes the children
 * through SetChildAlongAxis. The horizontal pass has to come before the vertical one, because a
 * flexible grid derives its rows from the width the group already has. No result is kept between
 * calls, so each pass collects the children afresh.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/object/GameObject.h"

namespace Engine {
namespace {

RectTransform::Axis AxisOf(int axis) { return axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical; }

// Returns a reference so that one axis of a vector can be assigned while the other stays as it
// was.
float& On(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float On(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Differences up to a ten-thousandth of a unit count as none, so rounding noise does not cause
// another write to a child.
bool Differs(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) > 1e-4f || std::abs(a.y - b.y) > 1e-4f; }

}  // namespace

// ---- shared ----

void LayoutGroup::OnEnable() { LayoutUtility::AddController(*this); }

void LayoutGroup::OnDisable() { LayoutUtility::RemoveController(*this); }

void LayoutGroup::AppendLayoutSettings(std::vector<std::uint64_t>& out) const {
    out.insert(out.end(), {Number(padding.left), Number(padding.right), Number(padding.top), Number(padding.bottom),
                           static_cast<std::uint64_t>(childAlignment)});
    // Multiplying the serial by 4 leaves the two low bits for the flags: serial 5, active and not
    // being destroyed, gives 5 * 4 + 2 = 22. The entries follow child order, so swapping two
    // siblings changes the list too.
    for (const auto& child : gameObject().children())
        out.push_back(child->GetInstanceSerial() * 4 + (child->activeSelf() ? 2u : 0u) + (child->IsDestroying() ? 1u : 0u));
}

void HorizontalOrVerticalLayoutGroup::AppendLayoutSettings(std::vector<std::uint64_t>& out) const {
    LayoutGroup::AppendLayoutSettings(out);
    out.insert(out.end(), {Number(spacing), std::uint64_t{childControlWidth}, std::uint64_t{childControlHeight},
                           std::uint64_t{childForceExpandWidth}, std::uint64_t{childForceExpandHeight}});
}

void GridLayoutGroup::AppendLayoutSettings(std::vector<std::uint64_t>& out) const {
    LayoutGroup::AppendLayoutSettings(out);
    out.insert(out.end(), {Number(cellSize.x), Number(cellSize.y), Number(spacing.x), Number(spacing.y),
                           static_cast<std::uint64_t>(startCorner), static_cast<std::uint64_t>(startAxis),
                           static_cast<std::uint64_t>(constraint), static_cast<std::uint64_t>(constraintCount)});
}

RectTransform* LayoutGroup::OwnRect() const { return GetComponent<RectTransform>(); }

// Without a RectTransform the size is 0, so the group counts as having no room.
float LayoutGroup::OwnSize(int axis) const {
    const RectTransform* rt = OwnRect();
    return rt ? On(rt->size(), axis) : 0.0f;
}

// The placing and measuring code dereferences these pointers unchecked, so a child that
// TakesPartInLayout accepts must have a RectTransform.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children())
        if (LayoutUtility::TakesPartInLayout(*child)) out.push_back(child->GetComponent<RectTransform>());
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchor is read as three rows of three: value 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 =
    // 1, so 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    // In a group 200 wide with 10 of padding on each side, content of 100 leaves 80; centred, it
    // starts at 10 + 40 = 50. The surplus is negative when the content is too big, and the
    // overflow is then shared out by the same alignment.
    const float surplus = OwnSize(axis) - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Anchored at the group's left (top) edge on this axis; the other axis is left as it is.
    const float edge = axis == 0 ? 0.0f : 1.0f;
    Vec2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
    On(anchorMin, axis) = edge;
    On(anchorMax, axis) = edge;
    Vec2 sizeDelta = child.sizeDelta();
    // With both anchors on one edge nothing stretches along this axis, so sizeDelta is the size
    // itself.
    On(sizeDelta, axis) = size;
    // The pivot sits pos plus its share of the size in from that edge.
    Vec2 position = child.anchoredPosition();
    const Vec2 pivot = child.pivot();
    // Positions grow upwards while pos is measured down from the top, hence the minus signs. With
    // pos 10, size 40 and a pivot of 0.5, x becomes 10 + 20 = 30 and y becomes -10 - 20 = -30.
    On(position, axis) = axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y);
    // Only what changed is written: every setter lays out the child's subtree again.
    if (Differs(child.anchorMin(), anchorMin) || Differs(child.anchorMax(), anchorMax)) child.SetAnchors(anchorMin, anchorMax);
    if (Differs(child.sizeDelta(), sizeDelta)) child.SetSizeDelta(sizeDelta);
    if (Differs(child.anchoredPosition(), position)) child.SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // Keep the size the child has now, even when its anchors stretched it.
    SetChildAlongAxis(child, axis, pos, On(child.size(), axis));
}

// ---- rows and columns ----

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    LayoutSizes s;
    if (ControlsChildSize(AxisOf(axis))) {
        s = LayoutUtility::GetSizes(child, AxisOf(axis));
    } else {
        // A child whose size is not controlled can neither shrink nor grow, so its current size is
        // both its minimum and its preferred size. Force-expand below may still widen the cell
        // around it.
        s.min = s.preferred = On(child.size(), axis);
        s.flexible = 0;
    }
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) const {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    // Starting from the padding makes an empty group exactly as big as its padding.
    LayoutSizes total{pad, pad, 0};
    // Across the main axis the group is as big as its biggest child; along it, the sum.
    const bool across = isVertical != (axis == 1);
    const auto children = LayoutChildren();
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    if (!across && !children.empty()) {
        // The loop added a gap after each child, one too many: three children of 100 with spacing
        // 10 make 330, less 10 is 320, plus padding.
        total.min -= spacing;
        total.preferred -= spacing;
    }
    // Keeps preferred at or above minimum, so the shrink ratio in SetChildrenAlongAxis never
    // divides by a negative range.
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) const {
    const float size = OwnSize(axis);
    const bool control = ControlsChildSize(AxisOf(axis));
    const float alignment = AlignmentOnAxis(axis);
    // True for a row on axis 1 and for a column on axis 0.
    const bool across = isVertical != (axis == 1);
    const auto children = LayoutChildren();
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();

    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(*child, axis);
            // With 180 inside the padding, a child with minimum 50 and preferred 120 gets 120, or
            // 180 when it is flexible. With only 30 inside it still gets 50 and sticks out.
            const float space = std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : s.preferred);
            const float start = StartOffset(axis, space);
            if (control) {
                SetChildAlongAxis(*child, axis, start, space);
            } else {
                // Zero unless the child is flexible, since space then equals its own size;
                // otherwise the child is aligned within the wider space.
                const float offsetInCell = (space - On(child->size(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    const LayoutSizes total = CalcAlongAxis(axis, isVertical);
    float pos = axis == 0 ? padding.left : padding.top;
    float perFlexible = 0;
    // With 400 available, 300 preferred and weights 1 and 3, each unit of weight is worth 25, so
    // the children gain 25 and 75. With no weights at all, the whole block is shifted by the
    // alignment instead; StartOffset adds the padding itself, so it is taken off first.
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible <= 0)
            pos = StartOffset(axis, total.preferred - pad);
        else
            perFlexible = surplus / total.flexible;
    }
    // Short of room: every child shrinks from preferred towards its minimum by the same share.
    float minToPreferred = 0;
    // With minimum 100, preferred 200 and size 150 the ratio is 0.5, so a child of 40 to 100 gets
    // 70. The clamp stops children going below their minimum, and the test avoids dividing by zero
    // when there is no range.
    if (total.min != total.preferred) minToPreferred = Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float childSize = Lerp(s.min, s.preferred, minToPreferred) + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - On(child->size(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child in a wider
        // cell does not pull the next one closer.
        pos += childSize + spacing;
    }
}

// ---- grid ----

LayoutSizes GridLayoutGroup::LayoutInput(RectTransform::Axis axis) const {
    const int count = static_cast<int>(LayoutChildren().size());
    // Rounds up, so a partly filled line counts: 7 children in 3 rows need (7 + 2) / 3 = 3
    // columns.
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; };
    if (axis == RectTransform::Axis::Horizontal) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = Count();
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = ceilDiv(count, Count());
        } else {
            // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum
            // stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        auto width = [&](int columns) {
            return columns <= 0 ? padding.horizontal()
                                : padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
        };
        return {width(minColumns), std::max(width(minColumns), width(preferredColumns)), -1};
    }
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = ceilDiv(count, Count());
    } else if (constraint == Constraint::FixedRowCount) {
        rows = Count();
    } else {
        const float step = cellSize.x + spacing.x;
        // The last cell needs no gap after it, so one spacing is added to the room: 430 inside the
        // padding with cells of 100 and gaps of 10 gives 440 / 110 = 4. The 0.001 keeps rounding
        // from losing a column that fits exactly.
        int perRow = step > 0 ? static_cast<int>(std::floor((OwnSize(0) - padding.horizontal() + spacing.x + 0.001f) / step)) : count;
        perRow = std::max(1, perRow);
        rows = ceilDiv(count, perRow);
    }
    const float h = rows <= 0 ? padding.vertical()
                              : padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    return {h, h, -1};
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) const {
    const auto children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const float width = OwnSize(0), height = OwnSize(1);

    // How many cells fit across and down, by the constraint or by the room there is.
    auto fit = [](float room, float cell, float gap) {
        const float step = cell + gap;
        if (step <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / step)));
    };
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = Count();
        // When the children do not fill one row, cellsY stays 1; filling by columns then puts one
        // child in each column.
        if (count > cellsX) cellsY = (count + cellsX - 1) / cellsX;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = Count();
        if (count > cellsY) cellsX = (count + cellsY - 1) / cellsY;
    } else {
        cellsX = fit(width - padding.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(height - padding.vertical(), cellSize.y, spacing.y);
    }

    const bool rowsFirst = startAxis == StartAxis::Horizontal;
    const int perLine = std::max(1, rowsFirst ? cellsX : cellsY);
    const int lines = (count + perLine - 1) / perLine;
    // Counts only cells in use, so that alignment works on the real block: 2 children where 5
    // columns fit are centred as 2 cells, not 5.
    const int usedX = rowsFirst ? std::clamp(cellsX, 1, count) : std::clamp(cellsX, 1, lines);
    const int usedY = rowsFirst ? std::clamp(cellsY, 1, lines) : std::clamp(cellsY, 1, count);

    const Vec2 required{static_cast<float>(usedX) * cellSize.x + static_cast<float>(usedX - 1) * spacing.x,
                        static_cast<float>(usedY) * cellSize.y + static_cast<float>(usedY - 1) * spacing.y};
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    const int corner = static_cast<int>(startCorner);
    // The corner values run upper left, upper right, lower left, lower right, so the remainder
    // tells the side and the quotient the top or bottom.
    const bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;

    for (int i = 0; i < count; ++i) {
        // With 3 per line, child 5 lands at column 2, row 1 when rows fill first, and at column 1,
        // row 2 when columns do.
        int x = rowsFirst ? i % perLine : i / perLine;
        int y = rowsFirst ? i / perLine : i % perLine;
        // Mirrors within the used cells: with 3 in use, column 0 becomes 2, while the block itself
        // stays where the alignment put it.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        // Widths are final in the first pass, heights only in the second: the second pass
        // places both, the first only across (the same answer once the heights settle).
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        if (axis == 1) SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace Engine
