/*
 * Switches a draw context between world and pixel units, maps renderer settings to stencil
 * operations and shared materials, and ties a drawable's place in the queue to its enabled state.
 * A real change of space begins the quad renderer again with another projection, so pixelSpace_
 * filters out repeated calls.
 */
#include "engine/render/Drawable.h"

#include "engine/render/RenderSystem.h"

namespace Engine {

void DrawContext::UsePixelSpace() {
    if (pixelSpace_) return;
    float proj[16];
    Gfx::QuadRenderer::Ortho(0, static_cast<float>(view_.width), 0, static_cast<float>(view_.height), proj);
    quads_.Begin(proj, view_.width, view_.height);
    pixelSpace_ = true;
}

void DrawContext::UseWorldSpace() {
    if (!pixelSpace_) return;
    quads_.Begin(view_.viewProj, view_.width, view_.height);
    pixelSpace_ = false;
}

Gfx::StencilOp DrawContext::StencilFor(SpriteMaskInteraction interaction) {
    switch (interaction) {
        case SpriteMaskInteraction::VisibleInsideMask: return Gfx::StencilOp::VisibleInside;
        case SpriteMaskInteraction::VisibleOutsideMask: return Gfx::StencilOp::VisibleOutside;
        case SpriteMaskInteraction::None: break;
    }
    return Gfx::StencilOp::None;
}

const std::shared_ptr<Gfx::Material>& DrawContext::MaterialFor(SpriteMaterial material) {
    return material == SpriteMaterial::Lit ? Gfx::Material::SpriteLit() : Gfx::Material::SpriteUnlit();
}

Drawable::~Drawable() {
    if (queue_) queue_->RemoveDrawable(*this);
}

void Drawable::OnEnable() { RenderSystem::Current().AddDrawable(*this); }

void Drawable::OnDisable() {
    // Goes through queue_ and not RenderSystem::Current(), since the current system need not be
    // the one that holds this drawable.
    if (queue_) queue_->RemoveDrawable(*this);
}

void Drawable::MarkRenderDirty() {
    if (queue_) queue_->MarkDirty();
}

}  // namespace Engine
