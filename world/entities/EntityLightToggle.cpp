#include "world/entities/EntityLightToggle.h"

#include "world/colliders/PlacementAreaCollider.h"
#include "world/entities/Entity.h"

namespace Game {

void EntityLightToggle::Setup(Game::Entity* owner) {
    entity = owner;
    isReady = true;
}

void EntityLightToggle::Refresh() {
    if (!isReady) return;
    Game::Entity* e = entity.Get();
    if (!e) return;
    for (const auto& area : e->PlacementAreaColliders())
        if (PlacementAreaCollider* a = area.Get()) a->RefreshLight(isLightOn);
}

void EntityLightToggle::Interact() {
    isLightOn = !isLightOn;
    Refresh();
}

}  // namespace Game
