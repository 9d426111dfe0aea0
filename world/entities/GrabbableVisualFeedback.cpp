/*
 * Collects the sprite renderers below the item once, inactive ones included, and writes a tint to
 * each that still exists; renderers added after Awake stay untinted until it runs again.
 */
#include "world/entities/GrabbableVisualFeedback.h"

#include "engine/object/GameObject.h"

namespace Game {

void GrabbableVisualFeedback::Awake() {
    spriteRenderers.clear();
    for (auto* renderer : gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        spriteRenderers.emplace_back(renderer);
}

void GrabbableVisualFeedback::SetColor(Engine::Color color, float intensity) {
    for (const auto& ref : spriteRenderers) {
        if (Engine::SpriteRenderer* renderer = ref.Get()) {
            renderer->SetReplacementColor(color);
            renderer->SetReplacementValue(intensity);
        }
    }
}

}  // namespace Game
