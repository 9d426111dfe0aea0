/*
 * Shows each frame by changing the mask's sprite; while no mask is referenced, each frame searches
 * again, so one added later is picked up.
 */
#include "foundation/sprites/SpriteMaskFlipBook.h"

#include "engine/object/GameObject.h"

namespace Game::Utils::FlipbookAnimations {

void SpriteMaskFlipBook::SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!spriteMask) spriteMask = GetComponent<Engine::SpriteMask>();
    if (Engine::SpriteMask* target = spriteMask.Get())
        target->SetSprite(sprite);
    else
        ReportMissingTarget("sprite mask");
}

}  // namespace Game::Utils::FlipbookAnimations
