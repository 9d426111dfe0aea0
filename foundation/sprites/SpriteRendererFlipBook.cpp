/*
 * Puts the frames on a sprite renderer: one set beforehand is used as it is, otherwise the one on
 * this object is found and kept.
 */
#include "foundation/sprites/SpriteRendererFlipBook.h"

#include "engine/object/GameObject.h"

namespace Game::Utils::FlipbookAnimations {

void SpriteRendererFlipBook::SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!spriteRenderer) spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    if (Engine::SpriteRenderer* target = spriteRenderer.Get())
        target->SetSprite(sprite);
    else
        ReportMissingTarget("sprite renderer");
}

}  // namespace Game::Utils::FlipbookAnimations
