/*
 * Works out an element's rectangle from its parent's and keeps it in step with the object's
 * transform in both directions. A setter for anchors, pivot, size or offsets first takes in any
 * move made through the transform, then changes its fields and calls LayoutChanged, which lays out
 * the subtree at once. The walk hands each element's local rectangle down to its children and
 * collects the elements whose size changed; their events are raised after it ends. A root canvas
 * is the exception: its size and place come from the canvas, not from anchors.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {
namespace {

// Goes by the node kind as well as the cast, since the static_cast relies on it. The first match
// wins; null if there is none.
RectTransform* RectOf(const GameObject& go) {
    for (const auto& c : go.components())
        if (auto* n = dynamic_cast<RenderNode*>(c.get()); n && n->nodeKind() == RenderNode::NodeKind::RectTransform)
            return static_cast<RectTransform*>(n);
    return nullptr;
}

bool NearlyEqual(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) <= 1e-4f && std::abs(a.y - b.y) <= 1e-4f; }

}  // namespace

// ---- geometry ----

Canvas* RectTransform::rootCanvas() const {
    // Does not stop at the first canvas found: the walk goes to the top, so for nested canvases
    // the outermost one wins. The element's own object counts too.
    Canvas* root = nullptr;
    for (const GameObject* g = &gameObject(); g; g = g->parentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

bool RectTransform::IsCanvasRoot() const {
    const Canvas* own = GetComponent<Canvas>();
    return own && own->isRootCanvas();
}

Rect RectTransform::ParentLocalRect() const {
    const GameObject* parent = gameObject().parentObject();
    if (!parent) return {};
    // The parent's localRect() asks its own parent in turn, so this climbs until a canvas root or
    // an object without a RectTransform ends it.
    if (const RectTransform* p = RectOf(*parent)) return p->localRect();
    return {};
}

// The size is the anchor span plus sizeDelta. With a parent 800 wide, anchors at 0.25 and 0.75 and
// a sizeDelta of -20, the width is 400 - 20 = 380, and a pivot of 0.5 puts x at -190.
Rect RectTransform::ComputeLocal(const Rect& p) const {
    const Vec2 size{(anchorMax_.x - anchorMin_.x) * p.width + sizeDelta_.x,
                    (anchorMax_.y - anchorMin_.y) * p.height + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point the anchored position is measured from: the pivot's fraction of the way between the
// anchors. For a parent from -400 to 400 with anchors at 0.25 and 0.75 they lie at -200 and 200,
// so pivot 0.5 gives 0 and pivot 0 gives -200.
Vec2 RectTransform::AnchorReference(const Rect& p) const {
    const Vec2 mn{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
    const Vec2 mx{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
    return {mn.x + (mx.x - mn.x) * pivot_.x, mn.y + (mx.y - mn.y) * pivot_.y};
}

// Someone moved the transform since we last placed it: the anchored position follows.
void RectTransform::SyncFromTransform(const Rect& parentRect) const {
    // Before the first write the transform says nothing about the anchors, and reading it would
    // overwrite the anchored position that was set.
    if (!written_) return;
    const Vec2 local = transform().localPosition().xy();
    if (local == writtenLocal_) return;
    // The reverse of WriteTransform: with the reference at -200, a transform moved to -150 means
    // an anchored position of 50. The reference has to come from the anchors and pivot still in
    // force, so setters call this before they change them.
    anchoredPosition_ = local - AnchorReference(parentRect);
    writtenLocal_ = local;
}

void RectTransform::WriteTransform(const Rect& parentRect) {
    const Vec2 local = AnchorReference(parentRect) + anchoredPosition_;
    const Vec3 old = transform().localPosition();
    // Only real moves touch the transform: others watch it for changes.
    if (old.x != local.x || old.y != local.y) transform().SetLocalPosition({local.x, local.y, old.z});
    // Recorded even when nothing moved, so the next SyncFromTransform does not take our own
    // position for an outside move.
    writtenLocal_ = local;
    written_ = true;
}

Rect RectTransform::localRect() const {
    if (IsCanvasRoot()) {
        // Centred on the origin whatever the pivot: a 1920 by 1080 canvas starts at -960, -540.
        // rootCanvas() cannot be null here, as the walk begins at this object, which has a canvas.
        const Vec2 s = rootCanvas()->size();
        return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    return ComputeLocal(ParentLocalRect());
}

Rect RectTransform::rect() const {
    if (IsCanvasRoot()) return localRect();
    const Rect p = ParentLocalRect();
    SyncFromTransform(p);
    // Built from the fields rather than read back from the transform, so it is right even if the
    // parent's size changed and no layout has run since.
    const Vec2 pivotPos = AnchorReference(p) + anchoredPosition_;
    const Rect local = ComputeLocal(p);
    return {pivotPos.x + local.x, pivotPos.y + local.y, local.width, local.height};
}

Vec2 RectTransform::anchoredPosition() const {
    if (!IsCanvasRoot()) SyncFromTransform(ParentLocalRect());
    return anchoredPosition_;
}

// Corners relative to the anchor points: lower-left from anchorMin, upper-right from anchorMax.
Vec2 RectTransform::offsetMin() const {
    // Goes through anchoredPosition() so that a transform move is taken in first; SetOffsetMin and
    // SetOffsetMax rely on this. At anchored position 10, size delta 100 and pivot 0.5, the
    // offsets are -40 and 60.
    const Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    const Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

Affine2D RectTransform::LocalToCanvas() const {
    const Canvas* root = rootCanvas();
    if (!root) return transform().LocalToWorld();
    const GameObject* rootObject = &root->gameObject();
    Affine2D m;
    // Each parent's matrix goes on the left, so the innermost applies first. The root's own matrix
    // is left out: CanvasPixelMatrix starts from the root's space.
    for (const GameObject* g = &gameObject(); g && g != rootObject; g = g->parentObject())
        m = g->transform().LocalMatrix() * m;
    return root->CanvasPixelMatrix() * m;
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
    const Affine2D m = LocalToCanvas();
    const Rect r = localRect();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.xMax(), r.y});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.x, r.yMax()});
}

Rect RectTransform::WorldRect() const {
    Vec2 c[4];
    WorldCorners(c);
    // An upright box around the corners, so a turned element gets a bigger one: a square of 100
    // turned by 45 degrees is about 141 wide.
    Vec2 mn = c[0], mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const Affine2D m = LocalToCanvas();
    if (m.a * m.d - m.b * m.c == 0) return false;  // scaled to nothing
    // The point is brought into the element's space instead of testing WorldRect(), so the empty
    // corners around a turned element do not count as hits.
    return localRect().Contains(m.Inverse().Apply(screenPoint));
}

// ---- setters ----

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

// Anchored position and sizeDelta keep their values, so new anchors move or resize the element:
// under a parent 800 wide with sizeDelta 100, going from 0.5, 0.5 to 0, 1 takes the width from 100
// to 900.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromTransform(ParentLocalRect());  // a move made through the transform counts first
    const bool changed = min != anchorMin_ || max != anchorMax_;
    anchorMin_ = min;
    anchorMax_ = max;
    LayoutChanged(changed);
}

void RectTransform::SetPivot(Vec2 v) {
    SyncFromTransform(ParentLocalRect());
    const bool changed = v != pivot_;
    pivot_ = v;
    LayoutChanged(changed);
}

// No sync first: the new value replaces whatever a transform move would have given.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    if (IsCanvasRoot()) return;
    WriteTransform(ParentLocalRect());  // the size is the same: the children need nothing
}

void RectTransform::SetSizeDelta(Vec2 v) {
    SyncFromTransform(ParentLocalRect());
    const bool changed = v != sizeDelta_;
    sizeDelta_ = v;
    LayoutChanged(changed);
}

// One corner moves, the other stays: solve for the size and the pivot's place.
void RectTransform::SetOffsetMin(Vec2 v) {
    // Reading the opposite corner also syncs, so the layout below finds the transform unmoved and
    // keeps the position set here. From offsets -40 and 60 at pivot 0.5, a new minimum of -20
    // gives size 80 and position 20, and the maximum is still 60.
    const Vec2 keep = offsetMax();
    const Vec2 before = sizeDelta_;
    sizeDelta_ = keep - v;
    anchoredPosition_ = v + Vec2::Scale(pivot_, sizeDelta_);
    LayoutChanged(sizeDelta_ != before);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 keep = offsetMin();
    const Vec2 before = sizeDelta_;
    sizeDelta_ = v - keep;
    anchoredPosition_ = keep + Vec2::Scale(pivot_, sizeDelta_);
    LayoutChanged(sizeDelta_ != before);
}

// ComputeLocal solved for sizeDelta: anchors 0 and 1 under a parent 800 wide need -500 for a width
// of 300. With stretched anchors the result holds until the parent's size changes.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncFromTransform(ParentLocalRect());
    const Rect p = ParentLocalRect();
    const Vec2 before = sizeDelta_;
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * p.width;
    else
        sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * p.height;
    LayoutChanged(sizeDelta_ != before);
}

// The element and its children take their new places at once; what depends on sizes
// (groups, fitters) follows in the next layout pass.
void RectTransform::LayoutChanged(bool changed) {
    if (changed) LayoutUtility::MarkLayoutDirty();
    // Runs even when changed is false, because the offset setters may have moved the element
    // without resizing it.
    ForceUpdate();
}

void RectTransform::OnEnable() {
    RenderNode::OnEnable();
    LayoutUtility::MarkLayoutDirty();
}

void RectTransform::OnDisable() {
    RenderNode::OnDisable();
    LayoutUtility::MarkLayoutDirty();
}

// ---- layout ----

bool RectTransform::ApplyLayout(const Rect& parentRect, Rect& localOut) {
    if (IsCanvasRoot()) {
        rootCanvas()->PlaceRoot();
        localOut = localRect();
    } else {
        // Sync before write: the other way round, a move made through the transform would be
        // overwritten and lost.
        SyncFromTransform(parentRect);
        WriteTransform(parentRect);
        localOut = ComputeLocal(parentRect);
    }
    const Vec2 size{localOut.width, localOut.height};
    // The first layout just records the size, so a new element raises no size event.
    if (!sizeKnown_) {
        sizeKnown_ = true;
        notifiedSize_ = size;
        return false;
    }
    // Compared with the last size reported, not the last one computed, so tiny changes add up
    // until they pass the tolerance.
    if (NearlyEqual(size, notifiedSize_)) return false;
    notifiedSize_ = size;
    return true;
}

void RectTransform::ForceUpdate() {
    std::vector<Ref<RectTransform>> changed;
    LayoutSubtreeNow(gameObject(), ParentLocalRect(), changed);
    RaiseSizeChanged(changed);
}

void LayoutSubtreeNow(GameObject& go, const Rect& parentRect, std::vector<Ref<RectTransform>>& changed) {
    Rect local{};
    if (RectTransform* rt = RectOf(go)) {
        if (rt->ApplyLayout(parentRect, local)) changed.emplace_back(rt);
    }
    const auto& children = go.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = *children[i];
        // An inactive or dying child is skipped with everything below it. The starting object
        // itself is not checked.
        if (child.activeSelf() && !child.IsDestroying()) LayoutSubtreeNow(child, local, changed);
    }
}

void LayoutSubtree(GameObject& go, const Rect& parentRect, std::vector<Ref<RectTransform>>& changed) {
    const Canvas* canvas = go.GetComponent<Canvas>();
    RectTransform* rt = RectOf(go);
    // Nested canvases, and root canvases without a RectTransform, are laid out like any other
    // object.
    if (!canvas || !canvas->isRootCanvas() || !rt) {
        LayoutSubtreeNow(go, parentRect, changed);
        return;
    }
    LayoutUtility::UpdateDirtyLayout();
    // The root follows its camera every frame; its elements move with it.
    Rect local{};
    if (rt->ApplyLayout(parentRect, local)) changed.emplace_back(rt);
}

void RaiseSizeChanged(std::vector<Ref<RectTransform>>& changed) {
    // A listener may destroy an element later in the list, so each Ref is resolved just before its
    // call and skipped if null.
    for (const auto& ref : changed)
        if (RectTransform* rt = ref.Get()) rt->onSizeChanged.Invoke();
    changed.clear();
}

// ---- tweens ----

TweenHandle RectTransform::AnchoredMoveTo(Vec2 to, float duration) {
    // Each step goes through SetAnchoredPosition, which writes the position without a layout walk.
    return Tween::To<Vec2>(
        this, [this] { return anchoredPosition(); }, [this](Vec2 v) { SetAnchoredPosition(v); }, to, duration);
}

TweenHandle RectTransform::SizeTo(Vec2 sizeDelta, float duration) {
    // Dearer than a move: each step lays out the subtree and, when the size differs, marks the
    // layout dirty.
    return Tween::To<Vec2>(
        this, [this] { return sizeDelta_; }, [this](Vec2 v) { SetSizeDelta(v); }, sizeDelta, duration);
}

}  // namespace Engine
