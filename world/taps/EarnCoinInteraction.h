#pragma once
// A one-time coin gift: an item of the chosen category pays a few coins the first time it is
// tapped or put down during a visit to a story level. Never while a level is being built,
// never in own, downloaded or online levels; a rebuilt level pays again.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/data/Assets.h"
#include "engine/object/Component.h"
#include "world/entities/IInteractable.h"
#include "world/zones/CategoryTag.h"

namespace Game {

class Entity;
class Grabbable;

class EarnCoinInteraction : public Engine::Component, public IInteractable {
public:
    Engine::Ref<Game::Entity> entity;  // the item's own, set in the template
    Engine::AssetRef<CategoryTag> onlyCategory;
    std::int32_t amount = 2;
    bool alreadyEarn = false;

    // Decides from the template's own definition whether the item pays at all, and if so
    // listens to its releases.
    void Awake() override;
    void OnDestroy() override;
    void Interact() override;

    bool CanEarn() const { return canEarn; }

private:
    bool canEarn = false;
    Engine::Ref<Game::Grabbable> releasedSource;
    std::uint64_t releasedSubscription = 0;
};

}  // namespace Game
