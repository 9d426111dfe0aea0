/*
 * Turns a bare template copy into a usable item and answers questions about it afterwards. Setup
 * stores the identity and rewards, registers a live item or disables a preview's colliders, then
 * collects the placement areas, renderers and tap behaviours that later calls read instead of
 * searching the object tree. Parts are held through Engine::Ref handles, so a handle's result is
 * tested before use. A tap enters through Interact and fans out to the collected behaviours;
 * OnDestroy takes the item out of the registry.
 */
#include "world/entities/Entity.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/colliders/WorldCollider.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/EntityLitMaterialController.h"
#include "world/entities/Grabbable.h"
#include "world/entities/IInteractable.h"
#include "world/entities/InstancedEntities.h"

namespace Game {

void Entity::Setup(std::string id, bool isFlipped, std::shared_ptr<EntityDefinition> itemDefinition,
                   std::int32_t coins, std::int32_t tickets, EntityPresence itemPresence) {
    presence = itemPresence;
    instanceId = std::move(id);
    SetFlip(isFlipped);
    definition = std::move(itemDefinition);
    coinsValue = coins;
    ticketsValue = tickets;

    // Id, flip, definition and rewards are already stored when the registry receives the item; its
    // areas, renderers and isReady are not. With no registry the set-up still completes,
    // unregistered.
    if (presence == EntityPresence::Live) {
        if (InstancedEntities* registry = InstancedEntities::Instance()) registry->Add(this);
    } else {
        // Physics queries skip disabled colliders, so a preview is never grabbed, tapped,
        // stood on or in the way.
        for (Engine::Collider2D* collider : gameObject().GetComponentsInChildren<Engine::Collider2D>(true))
            collider->SetEnabled(false);
    }

    for (PlacementAreaCollider* area : gameObject().GetComponentsInChildren<PlacementAreaCollider>(false)) {
        // The first area with a guid wins. A duplicate enters neither the map nor the list, so
        // lookup by id and iteration agree on the same areas.
        if (placementAreas.count(area->guid) != 0) {
            Engine::Log::Error("Entity: " + gameObject().GetName() + " has duplicated placement area id",
                               gameObject().GetName());
            continue;
        }
        placementAreas.emplace(area->guid, area);
        placementAreasList.emplace_back(area);
    }

    spriteRenderers.clear();
    for (Engine::SpriteRenderer* renderer : gameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true))
        spriteRenderers.emplace_back(renderer);

    interactables.clear();
    // The search is by interface, but a handle needs an Engine::Component, hence the cross-cast.
    for (IInteractable* interactable : gameObject().GetComponents<IInteractable>())
        if (auto* component = dynamic_cast<Engine::Component*>(interactable)) interactables.emplace_back(component);

    if (auto* lit = GetComponent<EntityLitMaterialController>()) {
        entityLitMaterialController = lit;
        lit->Setup(this);
    }
    if (auto* light = GetComponent<EntityLightToggle>()) light->Setup(this);

    isReady = true;
}

void Entity::OnDestroy() {
    // Whatever stage its set-up reached (a copy the registry picked up from the scene never
    // had one), a destroyed item must not stay counted among the live ones.
    if (InstancedEntities* registry = InstancedEntities::Instance())
        if (registry->Contains(this)) registry->Remove(this);
}

// Looked up on first use and cached; while the handle is empty, each call searches again.
Game::Grabbable* Entity::Grabbable() const {
    if (!grabbable) grabbable = GetComponent<Game::Grabbable>();
    return grabbable.Get();
}

Game::EntityLitMaterialController* Entity::LitMaterialController() const {
    if (!entityLitMaterialController) entityLitMaterialController = GetComponent<Game::EntityLitMaterialController>();
    return entityLitMaterialController.Get();
}

// The grab and world collider children are ruled out before names are compared, so neither is
// returned even if its name matches. The first match is cached; a miss is not, so the next call
// searches again.
Engine::GameObject* Entity::Visuals() {
    if (Engine::GameObject* cached = visuals.Get()) return cached;
    const Game::Grabbable* g = Grabbable();
    const Engine::GameObject* grabObject = g && g->GrabCollider() ? &g->GrabCollider()->gameObject() : nullptr;
    const Engine::GameObject* worldObject = g && g->WorldCollider() ? &g->WorldCollider()->gameObject() : nullptr;
    for (const auto& child : gameObject().children()) {
        if (child.get() == grabObject || child.get() == worldObject) continue;
        std::string name = child->GetName();
        // Lower-casing makes "ItemVisuals" match "visuals". The unsigned char parameter matters
        // because tolower is undefined for negative char values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("visuals") != std::string::npos) {
            visuals = child.get();
            return child.get();
        }
    }
    return nullptr;
}

PlacementAreaCollider* Entity::GetPlacementAreaWithId(const std::string& id) const {
    auto it = placementAreas.find(id);
    return it == placementAreas.end() ? nullptr : it->second.Get();
}

// Sets the side rather than toggling it: with x at 1.5, true gives -1.5, and true again leaves
// -1.5. The size is kept.
void Entity::SetFlip(bool value) {
    Engine::Vec3 scale = transform().localScale();
    const float magnitude = scale.x < 0 ? -scale.x : scale.x;
    scale.x = value ? -magnitude : magnitude;
    transform().SetLocalScale(scale);
}

bool Entity::IsLocalFLipped() const { return transform().localScale().x < 0; }

bool Entity::IsAbsoluteFlipped() const { return CalculateAbsoluteFlipValue(&transform()) < 0; }

float Entity::CalculateLocalFlipValue(const Engine::Transform& t) { return t.localScale().x < 0 ? -1.0f : 1.0f; }

// Multiplies the signs from the transform up to the root, so a flipped item under one flipped
// parent gives -1 * -1 = 1 and counts as unflipped. A null transform gives 1.
float Entity::CalculateAbsoluteFlipValue(const Engine::Transform* t) {
    float value = 1;
    for (; t; t = t->parent()) value *= CalculateLocalFlipValue(*t);
    return value;
}

void Entity::Interact() {
    // A behaviour may destroy components while running; each entry is checked through its handle.
    const auto current = interactables;
    // Walks a copy, so a behaviour that changes the item's own list cannot invalidate this loop.
    for (const auto& ref : current)
        if (auto* interactable = dynamic_cast<IInteractable*>(ref.Get())) interactable->Interact();
}

}  // namespace Game
