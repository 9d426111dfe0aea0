/*
 * Awake ties a quit request to the button's click, so the world is asked to quit; without a button
 * nothing is subscribed.
 */
#include "core/scenes/QuitGameButton.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"

namespace Game {

void QuitGameButton::Awake() {
    if (auto* button = gameObject().GetComponentInChildren<Engine::Button>(true))
        button->onClick.Subscribe(*this, [] { Engine::World::Current().RequestQuit(); });
}

}  // namespace Game
