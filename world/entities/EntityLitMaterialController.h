#pragma once
// Shows an item with the unlit material while it stands in a lit lamp area (so the night's
// ambient light does not darken it), and with the lit one otherwise.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

class Entity;
class ILocation;

class EntityLitMaterialController : public Engine::Component {
public:
    void Setup(Game::Entity* owner);

    void RefreshBaseOnLocation();
    void SetUnlit();
    void RevertToLit();

    bool IsSetAsUnlit() const { return isSetAsUnlit; }
    Game::Entity* Entity() const;
    // The item's current location.
    ILocation* Location() const;

private:
    mutable Engine::Ref<Game::Entity> entity;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;  // switched to unlit
    bool isSetAsUnlit = false;
};

}  // namespace Game
