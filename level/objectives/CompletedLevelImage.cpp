/*
 * Activates or deactivates the mark's object and tints the sprite renderer found at or below it,
 * so the look is set even when the mark is being hidden.
 */
#include "level/objectives/CompletedLevelImage.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::UI::MainMenu {

void CompletedLevelImage::Set(bool shown, CompletedMarkLook look) {
    gameObject().SetActive(shown);
    if (auto* renderer = gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true)) {
        const float alpha = look == CompletedMarkLook::CompletedBeforeReset ? kCompletedBeforeResetAlpha : 1.0f;
        renderer->SetColor(Engine::Color(1, 1, 1, alpha));
    }
}

}  // namespace Game::UI::MainMenu
