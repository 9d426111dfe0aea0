#pragma once
// Fades the sprite renderer on its object (found on first use).
#include "engine/anim/Tween.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprites/FadingRenderer.h"

namespace Game::Utils::Fading {

class FadingSpriteRenderer : public FadingRenderer {
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    using FadingRenderer::FadeIn;
    void FadeIn(float alpha, float duration, Engine::Ease ease) override;

private:
    Engine::TweenHandle fade_;
};

}  // namespace Game::Utils::Fading
