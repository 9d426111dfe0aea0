/*
 * Turns rectangles and right triangles in an element's local space into canvas-space quads, and
 * answers hit, colour and canvas queries for a Graphic. The Add methods of the batch build a quad
 * and pass it to Emit, the one place where quads are counted, captured and submitted. Graphic's
 * queries combine its own fields with the CanvasGroup and RectTransform state around it.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// ---- batch ----

void CanvasBatch::Emit(Gfx::Quad& q) {
    // Counts even when there is neither a capture list nor a renderer, so a batch can measure
    // without drawing.
    ++count_;
    if (capture_) capture_->push_back(q);
    if (renderer_) renderer_->Submit(q);
}

void CanvasBatch::AddRect(const std::shared_ptr<Gfx::Texture>& texture, const Rect& local, const Rect& uv,
                          Color color, const std::shared_ptr<Gfx::Material>& material) {
    // Only an exact zero is dropped; a negative size still yields a quad, with its corners
    // mirrored.
    if (local.width == 0 || local.height == 0) return;
    Gfx::Quad q;
    q.texture = texture;
    q.corners[0] = toCanvas_.Apply({local.x, local.y});
    q.corners[1] = toCanvas_.Apply({local.xMax(), local.y});
    q.corners[2] = toCanvas_.Apply({local.xMax(), local.yMax()});
    q.corners[3] = toCanvas_.Apply({local.x, local.yMax()});
    q.uv = uv;
    q.color = {color.r, color.g, color.b, color.a * alpha_};
    q.material = material;
    Emit(q);
}

// The legs must be axis-aligned: alongX shares its y with corner and alongY shares its x, since
// the texture region below is built from just one coordinate of each.
void CanvasBatch::AddRightTriangle(const std::shared_ptr<Gfx::Texture>& texture, Vec2 corner, Vec2 alongX,
                                   Vec2 alongY, const Rect& localSpace, const Rect& uvSpace, Color color,
                                   const std::shared_ptr<Gfx::Material>& material) {
    if (alongX.x == corner.x || alongY.y == corner.y) return;  // no area
    auto uvOf = [&](Vec2 p) {
        // A space with zero width or height maps to the start of the texture region instead of
        // dividing by zero.
        const float u = localSpace.width != 0 ? (p.x - localSpace.x) / localSpace.width : 0;
        const float v = localSpace.height != 0 ? (p.y - localSpace.y) / localSpace.height : 0;
        return Vec2{uvSpace.x + u * uvSpace.width, uvSpace.y + v * uvSpace.height};
    };
    // The quad's texture region maps its corners 0..3 to (u0,v0) (u1,v0) (u1,v1) (u0,v1): put
    // the right angle on corner 1, its x neighbour on 0 and its y neighbour on 2; corner 3
    // folds onto 0 so the second triangle has no area.
    const Vec2 uvX = uvOf(alongX), uvC = uvOf(corner), uvY = uvOf(alongY);
    Gfx::Quad q;
    q.texture = texture;
    q.corners[0] = toCanvas_.Apply(alongX);
    q.corners[1] = toCanvas_.Apply(corner);
    q.corners[2] = toCanvas_.Apply(alongY);
    q.corners[3] = q.corners[0];
    // Width and height may be negative, which mirrors the texture. With corner at u = 0 and alongX
    // at u = 1, the region starts at 1 with width -1, so quad corner 0 reads 1 and corner 1 reads
    // 0.
    q.uv = {uvX.x, uvC.y, uvC.x - uvX.x, uvY.y - uvC.y};
    q.color = {color.r, color.g, color.b, color.a * alpha_};
    q.material = material;
    Emit(q);
}

// The quad must already be in canvas space with its final alpha, as neither toCanvas_ nor alpha_
// is applied.
void CanvasBatch::AddCanvasQuad(const Gfx::Quad& quad) {
    Gfx::Quad q = quad;
    Emit(q);
}

// ---- graphic ----

bool Graphic::RaycastTarget() const {
    return raycastTarget_ && isActiveAndEnabled() && CanvasGroup::BlocksRaycastsAt(gameObject());
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    if (!RaycastTarget()) return false;
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

Color Graphic::FinalColor() const {
    Color c = color_;
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

RectTransform* Graphic::rectTransform() {
    if (RectTransform* rt = GetComponent<RectTransform>()) return rt;
    return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (rt) return rt->rootCanvas();
    Canvas* root = nullptr;
    // The walk continues to the top and each canvas found replaces the last, so the outermost one
    // wins.
    for (const GameObject* g = &gameObject(); g; g = g->parentObject())
        if (Canvas* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

// Creates the RectTransform early, because the const queries can only look for one and not add it.
void Graphic::Awake() { rectTransform(); }

// Animates alpha alone, leaving red, green and blue free to change meanwhile; ColorTo writes all
// four channels.
TweenHandle Graphic::FadeTo(float alpha, float duration) {
    return Tween::To<float>(
        this, [this] { return color_.a; }, [this](float a) { color_.a = a; }, alpha, duration);
}

TweenHandle Graphic::ColorTo(Color color, float duration) {
    return Tween::To<Color>(
        this, [this] { return color_; }, [this](Color c) { color_ = c; }, color, duration);
}

}  // namespace Engine
