#pragma once
// What a find hands to its listeners, taken at the moment of the find: whoever acts on it later
// (a payment after a delay) keeps these values and does not need the item to still exist.
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Game {
class Entity;
struct EntityDefinition;
}  // namespace Game

namespace Game::Scripts::HiddenSystem {

struct HiddenObjectFind {
    // The item found; live during the event, may be gone afterwards.
    Entity& entity;
    std::shared_ptr<EntityDefinition> definition;
    std::string instanceId;
    // The item's world position.
    Engine::Vec3 position{};
};

}  // namespace Game::Scripts::HiddenSystem
