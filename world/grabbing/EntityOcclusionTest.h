#pragma once
// Developer aid: shows whether the watched item counts as covered.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {

class Entity;

class EntityOcclusionTest : public Engine::Component {
public:
    Engine::Ref<Game::Entity> entity;
    bool isOccluded = false;

    void Update() override;
};

}  // namespace Game
