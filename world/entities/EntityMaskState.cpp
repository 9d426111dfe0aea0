/*
 * Records each sprite's mask interaction at Awake, clears it to None on grab and writes the
 * recorded value back on release. The two handlers are joined to the item's Grabbable by
 * subscriptions that OnDestroy removes.
 */
#include "world/entities/EntityMaskState.h"

#include "engine/object/GameObject.h"
#include "world/entities/Grabbable.h"

namespace Game {

void EntityMaskState::Awake() {
    grabbable = GetComponent<Game::Grabbable>();
    defaultMaskStates.clear();
    // The defaults are read once, here; a mask interaction changed later is overwritten by this
    // value at the next release.
    for (auto* renderer : gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(false))
        defaultMaskStates.emplace_back(renderer, renderer->maskInteraction());
    if (Game::Grabbable* g = grabbable.Get()) {
        grabbedSubscription = g->onGrabbed.Subscribe(*this, [this] { OnGrabbed(); });
        releasedSubscription = g->onReleased.Subscribe(*this, [this] { OnReleased(); });
    }
}

void EntityMaskState::OnDestroy() {
    // The Grabbable may already be gone, in which case there is nothing to unsubscribe from.
    if (Game::Grabbable* g = grabbable.Get()) {
        g->onGrabbed.Remove(grabbedSubscription);
        g->onReleased.Remove(releasedSubscription);
    }
}

void EntityMaskState::OnGrabbed() {
    for (auto& [renderer, state] : defaultMaskStates)
        if (renderer) renderer->SetMaskInteraction(Engine::SpriteMaskInteraction::None);
}

void EntityMaskState::OnReleased() {
    for (auto& [renderer, state] : defaultMaskStates)
        if (renderer) renderer->SetMaskInteraction(state);
}

}  // namespace Game
