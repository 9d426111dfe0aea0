#pragma once
// Base of an item's collider objects. Each kind lives on its own physics layer and names its
// object after itself; the item, its grab state and the collider are looked up once.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/physics/Collider2D.h"

namespace Game {

class Entity;
class Grabbable;

class EntityCollider : public Engine::Component {
public:
    // The layer number of the kind.
    virtual int LayerMask() const = 0;
    void Awake() override;
    // The content check's step: right layer and the kind's object name.
    virtual void Validate();
    virtual void SetCorrectName() = 0;
    void SetCorrectLayer();

    Game::Entity* Entity() const;
    Game::Grabbable* Grabbable() const;
    Engine::Collider2D* Collider() const;

protected:
    EntityCollider() = default;
    EntityCollider(const EntityCollider&) = default;

private:
    mutable Engine::Ref<Game::Entity> entity;
    mutable Engine::Ref<Game::Grabbable> grabbable;
    mutable Engine::Ref<Engine::Collider2D> collider;
};

}  // namespace Game
