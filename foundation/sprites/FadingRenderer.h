#pragma once
// Fades the opacity of sprites. A new fade replaces the one this component started before, so
// the last fade asked for is the one that ends.
#include "engine/object/Component.h"
#include "engine/time/Easing.h"

namespace Game::Utils::Fading {

class FadingRenderer : public Engine::Component {
public:
    // To fully opaque.
    virtual void FadeIn(float duration, Engine::Ease ease) { FadeIn(1.0f, duration, ease); }
    // To the given opacity.
    virtual void FadeIn(float alpha, float duration, Engine::Ease ease) = 0;
    // To fully transparent.
    virtual void FadeOut(float duration, Engine::Ease ease) { FadeIn(0.0f, duration, ease); }
};

}  // namespace Game::Utils::Fading
