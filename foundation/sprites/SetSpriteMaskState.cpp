/*
 * Gathers the renderers on the first switch, then applies the mask interaction to each one still
 * alive.
 */
#include "foundation/sprites/SetSpriteMaskState.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"

namespace Game::Utils {

void SetSpriteMaskState::SetMaskState(Engine::SpriteMaskInteraction interaction) {
    if (!found_) {
        found_ = true;
        for (Engine::SpriteRenderer* r : gameObject().GetComponentsInChildren<Engine::SpriteRenderer>())
            spriteRenderers.emplace_back(r);
    }
    for (const auto& ref : spriteRenderers) {
        Engine::SpriteRenderer* renderer = ref.Get();
        if (!renderer) {
            Engine::Log::Error("Error in: " + gameObject().GetName(), gameObject().GetName());
            // One dead entry must not keep the renderers after it from switching; it stays in the
            // list, so a later switch logs it again.
            continue;
        }
        renderer->SetMaskInteraction(interaction);
    }
}

}  // namespace Game::Utils
