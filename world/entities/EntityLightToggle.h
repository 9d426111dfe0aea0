#pragma once
// The lamp switch every item carries: it lights (or darkens) the item's lamp areas. An item
// without lamp areas is unaffected.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "world/entities/IInteractable.h"

namespace Game {

class Entity;

class EntityLightToggle : public Engine::Component, public IInteractable {
public:
    // Part of the item's set-up. Nothing is refreshed yet: the first refresh comes with the
    // first time-of-day notice after the level is built.
    void Setup(Game::Entity* owner);
    // Re-applies the lamp state to the item's areas (only once set up).
    void Refresh();
    void Interact() override;

    bool IsLightOn() const { return isLightOn; }
    bool IsReady() const { return isReady; }

private:
    Engine::Ref<Game::Entity> entity;
    bool isLightOn = true;
    bool isReady = false;
};

}  // namespace Game
