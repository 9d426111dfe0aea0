#pragma once
// The scene-change cover of a test's global object: a canvas faded out, its background, the
// loading animation (off) and the tip label, as the game's own template has them.
#include "core/scenes/Fader.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace TestSupport {

inline Game::Fader* AddTestFader(Engine::GameObject& root) {
    auto* faderObject = Engine::GameObject::Create("Fader", &root.transform());
    faderObject->AddComponent<Engine::Canvas>();
    faderObject->AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    auto* fader = faderObject->AddComponent<Game::Fader>();
    Engine::GameObject::Create("Background", &faderObject->transform())->AddComponent<Engine::Image>();
    auto* spinner = Engine::GameObject::Create("Loading", &faderObject->transform());
    spinner->SetActive(false);
    fader->loadingAnimationObject = spinner;
    fader->label = Engine::GameObject::Create("Tip", &faderObject->transform())->AddComponent<Engine::Text>();
    return fader;
}

}  // namespace TestSupport
