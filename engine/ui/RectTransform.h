#pragma once
// The rectangle of a UI element inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle (equal anchors pin a point, different ones stretch between two), the
// pivot is the point of the element that sits at the anchored position, and sizeDelta is how
// much bigger than the span between the anchors the element is.
//
// The rectangle drives the object's Transform: the pivot's place in the parent's space is
// written to the local position (x, y). Moving the transform directly moves the element too:
// the anchored position follows. Scale and rotation stay the transform's own, so UI can be
// punched, turned and faded like anything else.
//
// A parent without a RectTransform counts as an empty rectangle at its origin.
//
// Spaces: "local" is the element's own (its pivot at 0,0); rect() is in the parent
// rectangle's space (the parent's local space, its pivot at 0,0); WorldRect() is in canvas
// pixels: 0,0 at the bottom-left of the canvas's screen or camera target, y up.
#include <cstdint>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/anim/Tween.h"
#include "engine/ui/UiNode.h"

namespace Engine {

class Canvas;
class GameObject;

class RectTransform : public RenderNode {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() : RenderNode(NodeKind::RectTransform) {}

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Edges relative to the anchors: offsetMin = lower-left corner from anchorMin, offsetMax =
    // upper-right corner from anchorMax.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Makes the computed size along one axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In the parent rectangle's space (see above).
    Rect rect() const;
    // The same rectangle in the element's own space: x = -pivot.x * width, and so on.
    Rect localRect() const;
    Vec2 size() const { return {localRect().width, localRect().height}; }
    // Box in canvas pixels around the element as drawn (its transforms up to the canvas
    // included).
    Rect WorldRect() const;
    // Corners in canvas pixels: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vec2 out[4]) const;
    // Element space to canvas pixels.
    Affine2D LocalToCanvas() const;
    // Whether a screen point (pixels, y up from the bottom) falls inside the element as drawn.
    // Canvas pixels are screen pixels for overlay canvases and for cameras that draw to the
    // screen.
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // The canvas at the root of the element's canvases; null outside any canvas.
    Canvas* rootCanvas() const;

    // Raised when the computed size changes: by a setter here or on a parent, by the canvas
    // changing size, or by the layout pass that runs after the late update when something
    // changed.
    Event<> onSizeChanged;

    // Lays out this element and everything below it now (positions and size notices).
    void ForceUpdate();

    // Tween shortcuts; the element is the target.
    TweenHandle AnchoredMoveTo(Vec2 to, float duration);
    TweenHandle SizeTo(Vec2 sizeDelta, float duration);

    // Layout plumbing: parentRect is the parent's local rectangle (ignored for a canvas root,
    // whose size the canvas gives). Writes the transform, gives the local rectangle for the
    // children and reports whether the size changed since the last notice.
    bool ApplyLayout(const Rect& parentRect, Rect& localOut);

    // Appearing or going away changes the layout around the element.
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect ParentLocalRect() const;
    Rect ComputeLocal(const Rect& parentRect) const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    void SyncFromTransform(const Rect& parentRect) const;
    void WriteTransform(const Rect& parentRect);
    bool IsCanvasRoot() const;
    void LayoutChanged(bool changed);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 writtenLocal_{};   // the local position we last wrote
    mutable bool written_ = false;
    Vec2 notifiedSize_{};
    bool sizeKnown_ = false;
};

// Lays out the subtree at go now: each RectTransform gets its rectangle from its parent's.
// Elements whose size changed are appended to changed (their events are raised afterwards, so
// a listener cannot disturb the walk).
void LayoutSubtreeNow(GameObject& go, const Rect& parentRect, std::vector<Ref<RectTransform>>& changed);
// The same, except at a root canvas: there it lays out what is dirty in the world
// (LayoutUtility::UpdateDirtyLayout) and places the canvas's own rectangle, so calling it
// for every canvas every frame costs nothing while nothing changes.
void LayoutSubtree(GameObject& go, const Rect& parentRect, std::vector<Ref<RectTransform>>& changed);
void RaiseSizeChanged(std::vector<Ref<RectTransform>>& changed);

}  // namespace Engine
