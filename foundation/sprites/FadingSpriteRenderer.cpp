/*
 * Finds the renderer if none is set, then ends this component's earlier fade before its handle is
 * overwritten; without a renderer, nothing happens.
 */
#include "foundation/sprites/FadingSpriteRenderer.h"

#include "engine/object/GameObject.h"

namespace Game::Utils::Fading {

void FadingSpriteRenderer::FadeIn(float alpha, float duration, Engine::Ease ease) {
    if (!spriteRenderer) spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    Engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    fade_.Kill();
    fade_ = renderer->FadeTo(alpha, duration).SetEase(ease);
}

}  // namespace Game::Utils::Fading
