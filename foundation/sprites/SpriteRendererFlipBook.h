#pragma once
// A flipbook shown through the sprite renderer on its object (found on first use when not set).
#include "engine/base/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprites/FlipbookAnimation.h"

namespace Game::Utils::FlipbookAnimations {

class SpriteRendererFlipBook : public FlipbookAnimation {
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

protected:
    void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) override;
};

}  // namespace Game::Utils::FlipbookAnimations
