/*
 * Lets the shared prompt logic drive the SpriteRenderer on the same object, looked up on first
 * need.
 */
#include "core/input/ControlSchemeSpriteRenderer.h"

namespace Game {

Engine::SpriteRenderer* ControlSchemeSpriteRenderer::Target() {
    if (!spriteRenderer) spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    return spriteRenderer.Get();
}

void ControlSchemeSpriteRenderer::OnSchemeChanged(ControlScheme scheme) { Apply(Target(), scheme); }

Engine::Color ControlSchemeSpriteRenderer::SaveOriginalColor() {
    Engine::SpriteRenderer* r = Target();
    // Without a renderer, Apply sets only the scale, so this white is not drawn.
    return r ? r->color() : Engine::Color::White();
}

}  // namespace Game
