/*
 * Holds what a sprite renderer and a sprite mask need for drawing, and computes their world
 * corners and boxes through the same two helpers. For a renderer, GetWorldBounds works out the
 * corners and keeps them, and Draw then builds one quad from them. Changes of sprite, material or
 * sorting call MarkRenderDirty, while the colour tweens write the colour directly. A mask joins
 * and leaves the RenderSystem as it is enabled and disabled, and marks the sort dirty when its
 * scope or range changes.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace Engine {
namespace {

void SpriteCorners(const Sprite* sprite, const Transform& t, bool flipX, bool flipY, Vec2 out[4]) {
    const Affine2D m = t.LocalToWorld();
    if (!sprite) {
        for (int i = 0; i < 4; ++i) out[i] = m.Apply({0, 0});
        return;
    }
    const Rect r = sprite->LocalRect();
    // A flip mirrors around the pivot, like a negative scale would.
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    const Vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // With pivot x 0.25 and a width of 2, local x runs from -0.5 to 1.5; flipX turns that into 0.5
    // to -1.5.
    for (int i = 0; i < 4; ++i) out[i] = m.Apply({local[i].x * fx, local[i].y * fy});
}

Bounds BoundsOf(const Vec2 c[4], float z) {
    Vec2 mn = c[0], mx = c[0];
    // Rotation or a flip can make any corner the lowest or highest, so all four are compared.
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
    return Bounds::FromMinMax({mn, z}, {mx, z});
}

}  // namespace

constexpr const char* kReplacementColor = "_ReplacementColor";
constexpr const char* kReplacementValue = "_ReplacementColorValue";

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    MarkRenderDirty();
}

void SpriteRenderer::SetSortingLayerName(std::string name) {
    layer_.Set(std::move(name));
    MarkRenderDirty();
}

void SpriteRenderer::SetSortingOrder(int order) {
    if (order == order_) return;
    order_ = order;
    MarkRenderDirty();
}

SpriteMaterial SpriteRenderer::material() const {
    return material_ && material_->shader() == Gfx::Material::SpriteLit()->shader() ? SpriteMaterial::Lit
                                                                                      : SpriteMaterial::Unlit;
}

void SpriteRenderer::SetMaterial(SpriteMaterial m) { SetSharedMaterial(DrawContext::MaterialFor(m)); }

void SpriteRenderer::SetSharedMaterial(std::shared_ptr<Gfx::Material> material) {
    if (!material) material = Gfx::Material::SpriteUnlit();
    if (material == material_) return;
    material_ = std::move(material);
    MarkRenderDirty();
}

Gfx::MaterialProperties SpriteRenderer::GetPropertyBlock() const {
    Gfx::MaterialProperties block = block_;
    // The two replacement values live in their own fields, so they are put back into the copy; a
    // block read here and handed to SetPropertyBlock restores the same state.
    block.SetColor(kReplacementColor, replacementColor_);
    block.SetFloat(kReplacementValue, replacementValue_);
    return block;
}

void SpriteRenderer::SetPropertyBlock(const Gfx::MaterialProperties& block) {
    // A block without these entries resets the replacement to transparent black and 0 rather than
    // keeping the old values.
    replacementColor_ = block.GetColor(kReplacementColor, Color(0, 0, 0, 0));
    replacementValue_ = block.GetFloat(kReplacementValue, 0);
    block_ = block;
    // Taking them out leaves block_ empty when nothing else was set, and Draw then passes no
    // properties at all.
    block_.Remove(kReplacementColor);
    block_.Remove(kReplacementValue);
}

bool SpriteRenderer::GetWorldBounds(Bounds& out) const {
    if (!sprite_ || color_.a <= 0) return false;
    WorldCorners(corners_);
    out = BoundsOf(corners_, transform().position().z);
    return true;
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite_ || color_.a <= 0) return;
    Gfx::Quad q;
    q.texture = sprite_->texture;
    // These corners come from the last GetWorldBounds call, so that must run before Draw whenever
    // the transform, sprite or flips have changed.
    for (int i = 0; i < 4; ++i) q.corners[i] = corners_[i];
    q.uv = sprite_->UvRect();
    q.color = color_;
    q.replacementColor = replacementColor_;
    q.replacementValue = replacementValue_;
    q.material = material_;
    q.properties = block_.empty() ? nullptr : &block_;
    q.stencil = DrawContext::StencilFor(mask_);
    context.Submit(q);
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const { SpriteCorners(sprite_.get(), transform(), flipX_, flipY_, out); }

Bounds SpriteRenderer::WorldBounds() const {
    Vec2 c[4];
    WorldCorners(c);
    return BoundsOf(c, transform().position().z);
}

TweenHandle SpriteRenderer::FadeTo(float alpha, float duration) {
    // Only alpha is written, so a colour set during the fade keeps its red, green and blue.
    return Tween::To<float>(
        this, [this] { return color_.a; }, [this](float a) { color_.a = a; }, alpha, duration);
}

TweenHandle SpriteRenderer::ColorTo(Color color, float duration) {
    return Tween::To<Color>(
        this, [this] { return color_; }, [this](Color c) { color_ = c; }, color, duration);
}

void SpriteMask::SetAlphaCutoff(float c) {
    alphaCutoff_ = Clamp01(c);
    // The clamped value must reach the property block too, since the mask shader takes it from
    // there; 1.5 is stored as 1.
    properties_.SetFloat("_Cutoff", alphaCutoff_);
}

void SpriteMask::SetScope(SpriteMaskScope s) {
    scope_ = s;
    Changed();
}

void SpriteMask::SetBackSorting(std::string layerName, int order) {
    back_.Set(std::move(layerName));
    backOrder_ = order;
    Changed();
}

void SpriteMask::SetFrontSorting(std::string layerName, int order) {
    front_.Set(std::move(layerName));
    frontOrder_ = order;
    Changed();
}

void SpriteMask::Changed() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->MarkDirty();
}

void SpriteMask::OnEnable() { RenderSystem::Current().AddMask(*this); }

void SpriteMask::OnDisable() {
    if (RenderSystem* rs = RenderSystem::Find()) rs->RemoveMask(*this);
}

void SpriteMask::WorldCorners(Vec2 out[4]) const { SpriteCorners(sprite_.get(), transform(), false, false, out); }

Bounds SpriteMask::WorldBounds() const {
    Vec2 c[4];
    WorldCorners(c);
    return BoundsOf(c, transform().position().z);
}

bool RendererBoundsInChildren(const GameObject& go, Bounds& out) {
    bool any = false;
    for (SpriteRenderer* r : go.GetComponentsInChildren<SpriteRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->sprite()) continue;
        const Bounds b = r->WorldBounds();
        // The first box replaces out, so whatever the caller left in it does not count; with no
        // match out stays untouched.
        if (!any)
            out = b;
        else
            out.Encapsulate(b);
        any = true;
    }
    return any;
}

}  // namespace Engine
