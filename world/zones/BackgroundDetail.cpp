/*
 * Applies a sorting order and random mirroring to a piece's sprite renderers, which
 * EnsureRenderers gathers on first need.
 */
#include "world/zones/BackgroundDetail.h"

#include "engine/base/Random.h"
#include "engine/object/GameObject.h"

namespace Game {

void BackgroundDetail::CollectRenderers() {
    renderers.clear();
    for (Engine::SpriteRenderer* renderer : gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(false))
        renderers.emplace_back(renderer);
    collected_ = true;
}

void BackgroundDetail::EnsureRenderers() {
    // A list filled beforehand is kept as it is, and a piece without renderers is searched only
    // once.
    if (!collected_ && renderers.empty()) CollectRenderers();
    collected_ = true;
}

void BackgroundDetail::SetSortingOrder(int value) {
    EnsureRenderers();
    for (const auto& ref : renderers) {
        if (Engine::SpriteRenderer* renderer = ref.Get()) {
            renderer->SetSortingLayerName("Ground");
            renderer->SetSortingOrder(value);
        }
    }
}

void BackgroundDetail::ProcessRandomFlip() {
    EnsureRenderers();
    // The upper end is excluded, so the draw is 0 or 1 and 0 mirrors the picture.
    for (const auto& ref : renderers)
        if (Engine::SpriteRenderer* renderer = ref.Get()) renderer->SetFlipX(Engine::Random::Range(0, 2) == 0);
}

}  // namespace Game
