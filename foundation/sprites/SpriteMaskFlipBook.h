#pragma once
// A flipbook shown through the sprite mask on its object (found on first use when not set).
#include "engine/base/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprites/FlipbookAnimation.h"

namespace Game::Utils::FlipbookAnimations {

class SpriteMaskFlipBook : public FlipbookAnimation {
public:
    Engine::Ref<Engine::SpriteMask> spriteMask;

protected:
    void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) override;
};

}  // namespace Game::Utils::FlipbookAnimations
