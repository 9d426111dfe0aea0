#pragma once
// How an item template is made, as data ("data/EntityTemplate/<name>.json"): its drawn parts,
// its collider objects and its placement areas. The template registered for the resource
// path "Entities/<name>" is built from it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/data/Assets.h"
#include "world/content/EntityTapsData.h"
#include "world/entities/EntityDefinition.h"

namespace Game {

// One collider object: "box" (size), "circle" (radius) or "polygon" (points, one path).
struct EntityColliderData {
    std::string shape = "box";
    Engine::Vec2 position;  // of the collider object, local to the item root
    Engine::Vec2 size{1, 1};
    float radius = 0.5f;
    std::vector<Engine::Vec2> points;
    Engine::Vec2 offset;

    ENGINE_FIELDS(EntityColliderData, shape, position, size, radius, points, offset)
};

// One drawn sprite below the item's visuals. frames lists the pictures of a clip the part can
// play (the first one is shown at rest); lightObject marks a lamp's glow.
struct EntitySpritePartData {
    std::string name;
    std::string sprite;
    Engine::Vec2 position;
    float rotation = 0;
    Engine::Vec2 scale{1, 1};
    std::int32_t order = 0;
    Engine::Vec2 pivot{0.5f, 0.0f};
    float pixelsPerUnit = 200;
    bool active = true;
    bool lightObject = false;
    std::vector<std::string> frames;
    float framesPerSecond = 0;

    ENGINE_FIELDS(EntitySpritePartData, name, sprite, position, rotation, scale, order, pivot, pixelsPerUnit, active,
                  lightObject, frames, framesPerSecond)
};

struct EntityPlacementAreaData {
    std::string guid;
    std::int32_t layerOrder = 1;
    bool isAnimating = false;
    bool lightChildren = false;
    bool specialGroundTypeArea = false;
    // Items inside cannot be picked while the part of this name (a closed lid) is shown.
    std::string blockInsideWhileShown;
    EntityColliderData collider;

    ENGINE_FIELDS(EntityPlacementAreaData, guid, layerOrder, isAnimating, lightChildren, specialGroundTypeArea,
                  blockInsideWhileShown, collider)
};

struct EntityTemplateData {
    static constexpr const char* kAssetKind = "EntityTemplate";
    static constexpr const char* kResourcePrefix = "Entities/";

    Engine::AssetRef<EntityDefinition> definition;
    Engine::Vec2 scale{1, 1};
    bool ignoreOtherColliders = false;
    std::vector<EntitySpritePartData> visuals;
    EntityColliderData grabCollider;
    EntityColliderData worldCollider;
    std::vector<EntityColliderData> holeColliders;
    std::vector<EntityColliderData> blockColliders;
    std::vector<EntityPlacementAreaData> placementAreas;
    EntityTapsData taps;

    ENGINE_FIELDS(EntityTemplateData, definition, scale, ignoreOtherColliders, visuals, grabCollider, worldCollider,
                  holeColliders, blockColliders, placementAreas, taps)
};

}  // namespace Game
