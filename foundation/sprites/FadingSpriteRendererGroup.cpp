/*
 * Gathers the renderers on the first fade, then ends the previous round of fades and starts one
 * for each renderer still alive, keeping the handles so the next call can end them.
 */
#include "foundation/sprites/FadingSpriteRendererGroup.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace Game::Utils::Fading {

void FadingSpriteRendererGroup::FadeIn(float alpha, float duration, Engine::Ease ease) {
    if (!found_) {
        found_ = true;
        for (Engine::SpriteRenderer* r : gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(includeInactive)) {
            const bool ignored = std::any_of(ignoring.begin(), ignoring.end(),
                                             [r](const Engine::Ref<Engine::SpriteRenderer>& i) { return i == r; });
            // Appended without a duplicate check, so renderers listed beforehand stay and fade
            // too.
            if (!ignored) spriteRenderers.emplace_back(r);
        }
    }
    for (const Engine::TweenHandle& fade : fades_) fade.Kill();
    fades_.clear();
    for (const auto& ref : spriteRenderers)
        if (Engine::SpriteRenderer* renderer = ref.Get()) fades_.push_back(renderer->FadeTo(alpha, duration).SetEase(ease));
}

}  // namespace Game::Utils::Fading
