/*
 * Compares each frame whether the closed look is active with the state last applied, and on a
 * change switches the grab colliders of the active items below this object. A missing closed look
 * counts as open.
 */
#include "world/grabbing/ChestObjectBlockInsideIfClosed.h"

#include "world/colliders/GrabCollider.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"

namespace Game {

void ChestObjectBlockInsideIfClosed::Update() {
    Engine::GameObject* closedLook = closeObjectReference.Get();
    const bool closed = closedLook && closedLook->activeSelf();
    if (closed == isMarkedAsClosed) return;
    isMarkedAsClosed = closed;
    for (Entity* inside : gameObject().GetComponentsInChildren<Entity>(false)) {
        Grabbable* grabbable = inside->Grabbable();
        GrabCollider* grab = grabbable ? grabbable->GrabCollider() : nullptr;
        if (Engine::Collider2D* collider = grab ? grab->Collider() : nullptr) collider->SetEnabled(!closed);
    }
}

}  // namespace Game
