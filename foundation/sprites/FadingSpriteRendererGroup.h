#pragma once
// Fades every sprite renderer on its object and below together, but those in `ignoring`. The
// renderers are found once, at the first fade, in hierarchy order (inactive objects' too when
// includeInactive).
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprites/FadingRenderer.h"

namespace Game::Utils::Fading {

class FadingSpriteRendererGroup : public FadingRenderer {
public:
    bool includeInactive = true;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> ignoring;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;

    using FadingRenderer::FadeIn;
    void FadeIn(float alpha, float duration, Engine::Ease ease) override;

private:
    bool found_ = false;
    std::vector<Engine::TweenHandle> fades_;
};

}  // namespace Game::Utils::Fading
