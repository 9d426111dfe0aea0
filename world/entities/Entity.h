#pragma once
// A placed item: the root component of every copy of an item template. It carries the item's
// instance id (the key of saved records, fairies, chests and hidden-object finds), its
// rewards, its tap behaviours and its own placement areas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {

struct EntityDefinition;
class Grabbable;
class EntityLitMaterialController;
class PlacementAreaCollider;
class IInteractable;

// A live item is placed in the level: it joins the item registry (and so the hidden objects,
// the counts and the item limit) and its colliders answer placement, grab and tap queries. A
// preview is a copy drawn off screen (a snap's thumbnail): set up like a live item so it draws
// and stands where its record says, but it joins nothing and its colliders stay disabled.
enum class EntityPresence { Live, Preview };

class Entity : public Engine::Component {
public:
    // The template's own reference until Setup replaces it.
    std::shared_ptr<EntityDefinition> definition;

    void OnDestroy() override;

    // Makes the item live (called by the registry's two ways of creating items).
    void Setup(std::string instanceId, bool isFlipped, std::shared_ptr<EntityDefinition> itemDefinition,
               std::int32_t coins, std::int32_t tickets, EntityPresence presence = EntityPresence::Live);
    bool IsPreview() const { return presence == EntityPresence::Preview; }

    EntityDefinition* Definition() const { return definition.get(); }
    const std::shared_ptr<EntityDefinition>& SharedDefinition() const { return definition; }
    void SetDefinition(std::shared_ptr<EntityDefinition> value) { definition = std::move(value); }
    Game::Grabbable* Grabbable() const;
    Game::EntityLitMaterialController* LitMaterialController() const;
    const std::vector<Engine::Ref<PlacementAreaCollider>>& PlacementAreaColliders() const { return placementAreasList; }
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& SpriteRenderers() const { return spriteRenderers; }
    void SetSpriteRenderers(std::vector<Engine::Ref<Engine::SpriteRenderer>> value) { spriteRenderers = std::move(value); }

    const std::string& InstanceId() const { return instanceId; }
    void SetInstanceId(std::string value) { instanceId = std::move(value); }
    std::int32_t CoinsValue() const { return coinsValue; }
    void SetCoinsValue(std::int32_t value) { coinsValue = value; }
    std::int32_t TicketsValue() const { return ticketsValue; }
    void SetTicketsValue(std::int32_t value) { ticketsValue = value; }
    bool IsReady() const { return isReady; }

    // The direct child holding the drawn sprites (its name contains "visuals"), or null.
    Engine::GameObject* Visuals();
    // The item's own area with that guid, or null.
    PlacementAreaCollider* GetPlacementAreaWithId(const std::string& id) const;

    void SetFlip(bool value);
    void ToggleFlip() { SetFlip(!IsLocalFLipped()); }
    bool IsLocalFLipped() const;
    bool IsAbsoluteFlipped() const;
    static float CalculateLocalFlipValue(const Engine::Transform& t);
    static float CalculateAbsoluteFlipValue(const Engine::Transform* t);

    // Runs every tap behaviour of the item, in component order.
    void Interact();

private:
    mutable Engine::Ref<Game::Grabbable> grabbable;
    mutable Engine::Ref<Game::EntityLitMaterialController> entityLitMaterialController;
    std::vector<Engine::Ref<Engine::Component>> interactables;  // components implementing IInteractable
    std::vector<Engine::Ref<PlacementAreaCollider>> placementAreasList;
    std::unordered_map<std::string, Engine::Ref<PlacementAreaCollider>> placementAreas;
    Engine::Ref<Engine::GameObject> visuals;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;
    std::string instanceId;
    std::int32_t coinsValue = 0;
    std::int32_t ticketsValue = 0;
    bool isReady = false;
    EntityPresence presence = EntityPresence::Live;
};

}  // namespace Game
