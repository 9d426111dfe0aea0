#pragma once
// Base of every drawn UI element. A graphic draws inside its RectTransform's rectangle, in
// hierarchy pre-order within its canvas, with colour × the alphas of the canvas groups above.
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/anim/Tween.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/gfx/Material.h"
#include "engine/ui/UiNode.h"

namespace Engine {

class Canvas;
class RectTransform;

// Where a graphic's quads go while its canvas is drawn: corners come in the element's local
// space and leave in canvas pixels, tinted by the canvas groups' alpha.
class CanvasBatch {
public:
    // Quads go to the renderer, or are collected in capture (either may be null).
    CanvasBatch(const Affine2D& toCanvas, float alpha, float scaleFactor, Gfx::QuadRenderer* renderer,
                std::vector<Gfx::Quad>* capture = nullptr)
        : toCanvas_(toCanvas), alpha_(alpha), scaleFactor_(scaleFactor), renderer_(renderer), capture_(capture) {}

    const Affine2D& toCanvas() const { return toCanvas_; }
    float alpha() const { return alpha_; }
    float scaleFactor() const { return scaleFactor_; }
    int count() const { return count_; }

    // An axis-aligned rectangle of the local space with its texture region, drawn with a
    // material (null = the shared unlit one).
    void AddRect(const std::shared_ptr<Gfx::Texture>& texture, const Rect& local, const Rect& uv, Color color,
                 const std::shared_ptr<Gfx::Material>& material);
    // The same with one of the built-in materials by number (Gfx::QuadMaterial).
    void AddRect(const std::shared_ptr<Gfx::Texture>& texture, const Rect& local, const Rect& uv, Color color,
                 int material = Gfx::QuadMaterial::Unlit) {
        AddRect(texture, local, uv, color, Gfx::BuiltInMaterial(material));
    }
    // A right triangle whose legs run along the local axes: `corner` holds the right angle,
    // alongX shares its y and alongY its x. uvOf maps local points to texture coordinates
    // (an axis-aligned map from localSpace to uvSpace), so the texture is not distorted.
    void AddRightTriangle(const std::shared_ptr<Gfx::Texture>& texture, Vec2 corner, Vec2 alongX, Vec2 alongY,
                          const Rect& localSpace, const Rect& uvSpace, Color color,
                          const std::shared_ptr<Gfx::Material>& material);
    void AddRightTriangle(const std::shared_ptr<Gfx::Texture>& texture, Vec2 corner, Vec2 alongX, Vec2 alongY,
                          const Rect& localSpace, const Rect& uvSpace, Color color,
                          int material = Gfx::QuadMaterial::Unlit) {
        AddRightTriangle(texture, corner, alongX, alongY, localSpace, uvSpace, color, Gfx::BuiltInMaterial(material));
    }
    // A quad whose corners are already in canvas pixels (colour taken as is).
    void AddCanvasQuad(const Gfx::Quad& quad);

private:
    void Emit(Gfx::Quad& q);

    Affine2D toCanvas_;
    float alpha_;
    float scaleFactor_;
    Gfx::QuadRenderer* renderer_;
    std::vector<Gfx::Quad>* capture_;
    int count_ = 0;
};

class Graphic : public UiNode {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // Whether pointer rays should stop at this graphic: the flag is set, the graphic is active
    // and enabled, and no canvas group above lets rays through.
    bool RaycastTarget() const;
    // Hit test for the event system: RaycastTarget() and the point inside the rectangle.
    bool Raycast(Vec2 screenPoint) const;

    // colour with its alpha multiplied by the canvas groups above.
    Color FinalColor() const;
    // The element's rectangle (added with the graphic when missing).
    RectTransform* rectTransform();
    Canvas* canvas() const;  // the root canvas, null outside any
    // Position in its canvas's draw order at the last draw (-1 before it was drawn): later
    // graphics are on top.
    int depth() const { return depth_; }
    void SetDepthFromRenderer(int d) { depth_ = d; }

    // The graphic's quads for this frame, in its own local space.
    virtual void Populate(CanvasBatch& batch) = 0;

    void Awake() override;

    TweenHandle FadeTo(float alpha, float duration);
    TweenHandle ColorTo(Color color, float duration);

protected:
    Graphic() : UiNode(NodeKind::Graphic) {}
    Graphic(const Graphic&) = default;

    Color color_;
    bool raycastTarget_ = true;
    int depth_ = -1;
};

}  // namespace Engine
