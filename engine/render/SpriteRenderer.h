#pragma once
// Draws a sprite at its object's transform, sorted by (sorting layer, order) and the sorting
// groups above it. Also the sprite mask, which marks the stencil for renderers that ask to be
// seen only inside (or only outside) masks.
#include <memory>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/gfx/Material.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace Engine {

class GameObject;

class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    const std::string& sortingLayerName() const { return layer_.name(); }
    void SetSortingLayerName(std::string name);
    int sortingLayerIndex() const { return layer_.index(); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order);

    // The shared material. SetMaterial picks the shared lit or unlit one; material() tells
    // which of the two kinds the shared material is (Lit for any "Sprites/Lit" material).
    SpriteMaterial material() const;
    void SetMaterial(SpriteMaterial m);
    const std::shared_ptr<Gfx::Material>& sharedMaterial() const { return material_; }
    // Null goes back to the shared unlit material.
    void SetSharedMaterial(std::shared_ptr<Gfx::Material> material);

    SpriteMaskInteraction maskInteraction() const { return mask_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

    // The per-renderer property block: values that override the shared material's for this
    // renderer only. "_ReplacementColor" (rgb = lerp(texture rgb, colour, value); alpha kept)
    // and "_ReplacementColorValue" ride in the vertices, so they never split a batch; other
    // entries batch with renderers whose blocks hold the same values.
    Gfx::MaterialProperties GetPropertyBlock() const;
    void SetPropertyBlock(const Gfx::MaterialProperties& block);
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

    // Drawable
    SortingKey sortingKey() const override { return {layer_.index(), order_}; }
    bool GetWorldBounds(Bounds& out) const override;
    void Draw(DrawContext& context) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_;
    bool flipX_ = false, flipY_ = false;
    SortingLayerName layer_;
    int order_ = 0;
    std::shared_ptr<Gfx::Material> material_ = Gfx::Material::SpriteUnlit();
    SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
    Color replacementColor_{0, 0, 0, 0};
    float replacementValue_ = 0;
    Gfx::MaterialProperties block_;  // without the two replacement entries
    mutable Vec2 corners_[4];        // from the last GetWorldBounds, reused by Draw
};

// Which renderers a sprite mask affects. Masks count up in the stencil, so overlapping masks
// make one union where their scopes overlap.
enum class SpriteMaskScope {
    Everything,       // every renderer drawn by the camera
    SortingRange,     // renderers sorted after (back layer, back order) and up to (front layer,
                      // front order); a renderer in a sorting group counts by its outermost group
    OwnSortingGroup,  // only the renderers of the sorting group the mask is in (Everything
                      // when it is in none)
};

// Marks the stencil where its sprite is more opaque than the alpha cut-off; renderers with a
// mask interaction inside its scope are then drawn only inside (or only outside) it.
class SpriteMask : public Component {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Texels at or below this alpha are not part of the mask.
    float alphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float c);

    SpriteMaskScope scope() const { return scope_; }
    void SetScope(SpriteMaskScope s);
    // The range for SpriteMaskScope::SortingRange: back is exclusive, front inclusive.
    void SetBackSorting(std::string layerName, int order);
    void SetFrontSorting(std::string layerName, int order);
    SortingKey backSorting() const { return {back_.index(), backOrder_}; }
    SortingKey frontSorting() const { return {front_.index(), frontOrder_}; }

    Bounds WorldBounds() const;
    void WorldCorners(Vec2 out[4]) const;
    // "_Cutoff" for the mask shader.
    const Gfx::MaterialProperties& properties() const { return properties_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    std::shared_ptr<Sprite> sprite_;
    float alphaCutoff_ = 0.5f;
    SpriteMaskScope scope_ = SpriteMaskScope::Everything;
    SortingLayerName back_, front_;
    int backOrder_ = 0, frontOrder_ = 0;
    Gfx::MaterialProperties properties_ = [] {
        Gfx::MaterialProperties p;
        p.SetFloat("_Cutoff", 0.5f);
        return p;
    }();
};

// Box around every active, enabled sprite renderer of go and below; false when there is none.
bool RendererBoundsInChildren(const GameObject& go, Bounds& out);

}  // namespace Engine
