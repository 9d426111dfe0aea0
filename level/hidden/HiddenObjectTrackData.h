#pragma once
// One hidden item definition of the level: how many of its placed items the player has to find
// and which ones were found. An item counts once however often it is tapped.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "world/entities/Entity.h"

namespace Game {
struct EntityDefinition;
}

namespace Game::Scripts::HiddenSystem {

class HiddenObjectTrackData {
public:
    std::shared_ptr<EntityDefinition> entityDefinition;
    // Held by handle: an item destroyed after its find still counts, and a new item that takes
    // its memory is not taken for it.
    std::vector<Engine::Ref<Entity>> foundEntities;
    std::int32_t amountOfInstancedToFound = 0;

    int CurrentFoundAmount() const { return static_cast<int>(foundEntities.size()); }
    bool AreAllFound() const { return CurrentFoundAmount() >= amountOfInstancedToFound; }

    bool Contains(const Entity& entity) const {
        return std::any_of(foundEntities.begin(), foundEntities.end(),
                           [id = entity.GetId()](const Engine::Ref<Entity>& ref) { return ref.Id() == id; });
    }
    // False when the item was found already.
    bool Add(Entity& entity) {
        if (Contains(entity)) return false;
        foundEntities.emplace_back(&entity);
        return true;
    }
};

}  // namespace Game::Scripts::HiddenSystem
