/*
 * Finds an item collider's owning item, grab state and shape, and keeps its object on the layer
 * its subclass names. Awake fills the three references early; each getter searches again while its
 * reference is empty, so an early miss is not final.
 */
#include "world/colliders/EntityCollider.h"

#include "engine/object/GameObject.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"

namespace Game {

void EntityCollider::Awake() {
    SetCorrectLayer();
    Entity();
    Grabbable();
    Collider();
}

void EntityCollider::Validate() {
    SetCorrectLayer();
    SetCorrectName();
}

void EntityCollider::SetCorrectLayer() {
    const int layer = LayerMask();
    // A negative layer leaves the object on the layer it has.
    if (layer >= 0 && gameObject().layer() != layer) gameObject().SetLayer(layer);
}

Game::Entity* EntityCollider::Entity() const {
    if (!entity) entity = gameObject().GetComponentInParent<Game::Entity>(true);
    return entity.Get();
}

Game::Grabbable* EntityCollider::Grabbable() const {
    if (!grabbable) grabbable = gameObject().GetComponentInParent<Game::Grabbable>(true);
    return grabbable.Get();
}

Engine::Collider2D* EntityCollider::Collider() const {
    if (!collider) collider = gameObject().GetComponent<Engine::Collider2D>();
    return collider.Get();
}

}  // namespace Game
