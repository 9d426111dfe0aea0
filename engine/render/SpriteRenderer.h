#pragma once
// Draws a sprite at its object's transform, sorted by (sorting layer, order) and the sorting
// groups above it. Also the sprite mask, which marks the stencil for renderers that ask to be
// seen only inside (or only outside) masks.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/anim/Tween.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace Engine {

class GameObject;

enum class SpriteMaterial { Unlit, Lit };  // Lit is multiplied by the ambient light

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public RenderNode {
public:
    SpriteRenderer() : RenderNode(NodeKind::SpriteRenderer) {}

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    const std::string& sortingLayerName() const { return layer_.name(); }
    void SetSortingLayerName(std::string name) { layer_.Set(std::move(name)); }
    int sortingLayerIndex() const { return layer_.index(); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    SpriteMaterial material() const { return material_; }
    void SetMaterial(SpriteMaterial m) { material_ = m; }
    SpriteMaskInteraction maskInteraction() const { return mask_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

    // Per-renderer property block: rgb = lerp(texture rgb, replacement rgb, value); alpha kept.
    Color replacementColor() const { return replacementColor_; }
    void SetReplacementColor(Color c) { replacementColor_ = c; }
    float replacementValue() const { return replacementValue_; }
    void SetReplacementValue(float v) { replacementValue_ = v; }

    // Box of the drawn sprite in world space (a zero box at the object's position when there
    // is no sprite).
    Bounds WorldBounds() const;
    // The four corners in world space: bottom-left, bottom-right, top-right, top-left of the
    // sprite as drawn (flips included).
    void WorldCorners(Vec2 out[4]) const;

    // Tween shortcuts; the renderer is the target.
    TweenHandle FadeTo(float alpha, float duration);
    TweenHandle ColorTo(Color color, float duration);

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_;
    bool flipX_ = false, flipY_ = false;
    SortingLayerName layer_;
    int order_ = 0;
    SpriteMaterial material_ = SpriteMaterial::Unlit;
    SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
    Color replacementColor_{0, 0, 0, 0};
    float replacementValue_ = 0;
};

// Marks the stencil where its sprite is opaque; renderers with a mask interaction are then
// drawn only inside (or only outside) the union of the visible masks of their camera. Masks
// apply to every sorting layer and are drawn before the sprites of each camera.
class SpriteMask : public RenderNode {
public:
    SpriteMask() : RenderNode(NodeKind::SpriteMask) {}

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // The back end cuts at 0.5 today; other values are kept for when it takes them.
    float alphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float c) { alphaCutoff_ = Clamp01(c); }

    Bounds WorldBounds() const;
    void WorldCorners(Vec2 out[4]) const;

private:
    std::shared_ptr<Sprite> sprite_;
    float alphaCutoff_ = 0.5f;
};

// Box around every active, enabled sprite renderer of go and below; false when there is none.
bool RendererBoundsInChildren(const GameObject& go, Bounds& out);

}  // namespace Engine
