/*
 * Turns item template data into live objects and checks the result. RegisterAll gives each
 * template name a builder under its resource path; when run, the builder loads the data and hands
 * it to Build. Build puts the item components on the root, then adds collider objects, drawn
 * parts, placement areas and finally tap behaviours. Parts must exist before the areas and taps,
 * which look them up by name. CheckContract inspects a root and returns the problems it finds as
 * text.
 */
#include "world/content/EntityTemplates.h"
#include "world/content/ItemLayout.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/camera/CameraInput.h"
#include "world/colliders/BlockCollider.h"
#include "world/colliders/GrabCollider.h"
#include "world/colliders/GrabLayerMask.h"
#include "world/colliders/HoleCollider.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/colliders/WorldCollider.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityAutoUnlitAtDark.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/EntityLitMaterialController.h"
#include "world/entities/EntityMaskState.h"
#include "world/entities/Grabbable.h"
#include "world/entities/GrabbableVisualFeedback.h"
#include "world/entities/ItemValueTagGroup.h"
#include "world/entities/OutlinableSetup.h"
#include "world/entities/SortingLayerController.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/daycycle/LampLight.h"
#include "world/grabbing/ChestObjectBlockInsideIfClosed.h"
#include "world/taps/EarnCoinInteraction.h"
#include "world/taps/EntityAnimatorController.h"
#include "world/taps/EntityAnimatorWithToggleInteractAnimation.h"
#include "world/taps/EntityInteractAnimation.h"
#include "world/taps/SpecialChestInteraction.h"
#include "world/taps/StoppableShakeInteraction.h"
#include "world/taps/ToggleObjectsInteraction.h"
#include "world/zones/CategoryTagGroup.h"
#include "world/zones/ZoneTagGroup.h"

namespace Game {

namespace {

using Engine::GameObject;

// Adds one collider of the shape the data names and reads just that shape's fields: a circle uses
// radius and ignores size and points. The offset applies to all three shapes.
void AddCollider(GameObject& object, const EntityColliderData& data) {
    Engine::Collider2D* collider = nullptr;
    if (data.shape == "circle") {
        auto* circle = object.AddComponent<Engine::CircleCollider2D>();
        circle->SetRadius(data.radius);
        collider = circle;
    } else if (data.shape == "polygon") {
        auto* polygon = object.AddComponent<Engine::PolygonCollider2D>();
        polygon->SetPath(0, data.points);
        collider = polygon;
    } else {
        // An unknown shape is logged and still gets a box of the data's size, so collider is set
        // on each path before it is used below.
        if (data.shape != "box")
            Engine::Log::Error("Item template: unknown collider shape '" + data.shape + "', a box is used");
        auto* box = object.AddComponent<Engine::BoxCollider2D>();
        box->SetSize(data.size);
        collider = box;
    }
    collider->SetOffset(data.offset);
    // A trigger reports overlaps without a physical push, so items can stand against or inside
    // each other.
    collider->SetIsTrigger(true);
}

// Makes a child of the root that carries one collider and its kind component. The caller passes
// name and layer, which should agree with what the kind's own Validate would set.
template <class Kind>
Kind* AddColliderObject(GameObject& root, const char* name, int layer, const EntityColliderData& data) {
    GameObject* object = GameObject::Create(name, &root.transform());
    object->SetLayer(layer);
    object->transform().SetLocalPosition(Engine::Vec3(data.position, 0));
    AddCollider(*object, data);
    // The kind goes on last: EntityCollider's Awake looks for a collider on the same object, so
    // that has to be there first.
    return object->AddComponent<Kind>();
}

// The drawn parts of those names below the visuals, in the order named; a missing one is a
// content error.
std::vector<Engine::Ref<GameObject>> NamedParts(const GameObject& visuals, const std::vector<std::string>& names,
                                                const char* use) {
    std::vector<Engine::Ref<GameObject>> parts;
    for (const std::string& name : names) {
        GameObject* found = nullptr;
        // Looks at direct children of the visuals and does not stop at a match, so of two parts
        // with the same name the later one is taken.
        for (const auto& child : visuals.children())
            if (child->GetName() == name) found = child.get();
        // A missing name is skipped, not stored as null. Callers can use each entry without a null
        // test, but the list may be shorter than the names given.
        if (found)
            parts.emplace_back(found);
        else
            Engine::Log::Error(std::string("Item template: no part named '") + name + "' for " + use);
    }
    return parts;
}

// Null has two causes: an empty name means no clip is wanted and stays silent, while a name that
// fails to load is logged.
std::shared_ptr<const Engine::AnimationClip> LoadClip(const std::string& name) {
    if (name.empty()) return nullptr;
    auto clip = Engine::Assets::Load<Engine::AnimationClip>(name);
    if (!clip) Engine::Log::Error("Item template: no animation clip " + name);
    return clip;
}

// The tap behaviours on the root, in the order they run on a tap.
void AddTapBehaviours(GameObject& root, Entity& entity, GameObject& visuals, const EntityTapsData& taps) {
    if (!taps.earnCoinCategory.empty()) {
        auto* coins = root.AddComponent<EarnCoinInteraction>();
        coins->entity = &entity;
        coins->onlyCategory = Engine::AssetRef<CategoryTag>(taps.earnCoinCategory);
        coins->amount = taps.earnCoinAmount;
    }
    // One clip is enough to add the behaviour; the other then stays null.
    if (!taps.idleClip.empty() || !taps.interactClip.empty()) {
        root.AddComponent<Engine::ClipPlayer>();
        auto* animation = root.AddComponent<EntityInteractAnimation>();
        animation->idle = LoadClip(taps.idleClip);
        animation->interact = LoadClip(taps.interactClip);
    }
    if (!taps.animatorController.empty()) {
        auto* animator = root.AddComponent<Engine::Animator>();
        if (!animator->SetController(taps.animatorController))
            Engine::Log::Error("Item template: no animator controller " + taps.animatorController);
        root.AddComponent<EntityAnimatorWithToggleInteractAnimation>()->animator = animator;
        root.AddComponent<EntityAnimatorController>();
    }
    if (!taps.toggleParts.empty())
        root.AddComponent<ToggleObjectsInteraction>()->toggableObjects =
            NamedParts(visuals, taps.toggleParts, "a toggle");
    if (taps.treasureChest) {
        auto* chest = root.AddComponent<SpecialChestInteraction>();
        chest->entity = &entity;
        chest->toggableObjects = NamedParts(visuals, taps.chest.toggleParts, "a chest's looks");
        if (taps.chest.shakes) {
            auto* shake = root.AddComponent<StoppableShakeInteraction>();
            // The target is the visuals child, not the root. The collider objects are its
            // siblings, so they are not below what is shaken.
            shake->target = &visuals;
            shake->waitBetweenShakes = taps.chest.waitBetweenShakes;
            shake->shakeDuration = taps.chest.shakeDuration;
            // The chest holds a link to the shake; for a chest that does not shake, the link is
            // left unset.
            chest->stoppableShakeInteraction = shake;
        }
    }
    if (!taps.autoUnlitParts.empty()) {
        auto* glow = root.AddComponent<EntityAutoUnlitAtDark>();
        // Renderers are gathered from below each named part because a part marked lightObject has
        // its renderer on the object MakeLightPart returns, not on the part itself.
        for (const auto& part : NamedParts(visuals, taps.autoUnlitParts, "a lamp's glow"))
            for (Engine::SpriteRenderer* renderer : part.Get()->GetComponentsInChildren<Engine::SpriteRenderer>(true))
                glow->spriteRenderers.emplace_back(renderer);
    }
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Fills a root with the item's components and children. The order matters: later steps use the
// entity and the visuals made by earlier ones.
void EntityTemplates::Build(GameObject& root, const EntityTemplateData& data) {
    root.transform().SetLocalScale({data.scale.x, data.scale.y, 1});

    auto* entity = root.AddComponent<Entity>();
    // Without a definition, or when it fails to load, building goes on with the reference empty.
    // CheckContract is the place that tests for a definition.
    if (data.definition) {
        entity->definition = Engine::Assets::Load<EntityDefinition>(data.definition.Name());
        if (entity->definition) entity->definition->SetAssetName(data.definition.Name());
    }
    // The item components go on before the collider objects, since those find their Entity and
    // Grabbable by searching up through their parents.
    root.AddComponent<Grabbable>()->ignoreOtherColliders = data.ignoreOtherColliders;
    root.AddComponent<Engine::SortingGroup>();
    root.AddComponent<SortingLayerController>();
    root.AddComponent<GrabbableVisualFeedback>();
    root.AddComponent<EntityMaskState>();
    root.AddComponent<EntityLitMaterialController>();
    root.AddComponent<EntityLightToggle>();
    root.AddComponent<OutlinableSetup>();

    AddColliderObject<GrabCollider>(root, "GrabCollider", GrabLayerMask::GrabColliderLayer(), data.grabCollider);
    AddColliderObject<WorldCollider>(root, "WorldCollider", GrabLayerMask::WorldColliderLayer(), data.worldCollider);
    for (const auto& hole : data.holeColliders)
        AddColliderObject<HoleCollider>(root, "HoleCollider", GrabLayerMask::HoleColliderLayer(), hole);
    // Blocks share the world layer with the footprints, so one query with the world mask covers
    // both.
    for (const auto& block : data.blockColliders)
        AddColliderObject<BlockCollider>(root, "BlockCollider", GrabLayerMask::WorldColliderLayer(), block);

    // CheckContract finds this child by the word "visuals" in its name, in upper or lower case, so
    // a new name must keep that word.
    GameObject* visuals = GameObject::Create("Visuals", &root.transform());
    for (const auto& part : data.visuals) {
        GameObject* object = GameObject::Create(part.name.empty() ? "Part" : part.name, &visuals->transform());
        object->transform().SetLocalPosition(Engine::Vec3(part.position, 0));
        object->transform().SetLocalEulerAngles({0, 0, part.rotation});
        object->transform().SetLocalScale({part.scale.x, part.scale.y, 1});
        // A lamp's glow is drawn inside its light part, which shows it only after dark.
        GameObject* drawn = part.lightObject ? &LampLight::MakeLightPart(*object) : object;
        auto* renderer = drawn->AddComponent<Engine::SpriteRenderer>();
        // The part's own sprite wins. With sprite empty and frames "a" and "b", "a" is shown; with
        // both empty, the empty sprite name is passed on.
        const std::string& first = part.sprite.empty() && !part.frames.empty() ? part.frames.front() : part.sprite;
        renderer->SetSprite(Engine::Sprite::LoadWithPivot(first, part.pivot, part.pixelsPerUnit));
        renderer->SetSortingOrder(part.order);
        // A lamp's glow is not darkened by the night; everything else is lit by the scene.
        renderer->SetMaterial(part.lightObject ? Engine::SpriteMaterial::Unlit : Engine::SpriteMaterial::Lit);
        // This switches the part's outer object, not the inner one that holds a glow, so an
        // inactive lamp part hides its glow as well.
        object->SetActive(part.active);
    }

    for (const auto& areaData : data.placementAreas) {
        auto* area = AddColliderObject<PlacementAreaCollider>(root, "PlacementAreaCollider",
                                                              GrabLayerMask::PlacementAreaColliderLayer(),
                                                              areaData.collider);
        // The guid identifies the area as a location through Id(), so it must differ from those of
        // the item's other areas; CheckContract reports repeats.
        area->guid = areaData.guid;
        area->layerOrder = areaData.layerOrder;
        area->isAnimating = areaData.isAnimating;
        area->lightChildren = areaData.lightChildren;
        area->specialGroundTypeArea = areaData.specialGroundTypeArea;
        // The closing part is looked up among the visuals built above, again by exact name and
        // with the later of two equal names winning.
        if (!areaData.blockInsideWhileShown.empty()) {
            GameObject* shown = nullptr;
            for (const auto& child : visuals->children())
                if (child->GetName() == areaData.blockInsideWhileShown) shown = child.get();
            if (!shown)
                Engine::Log::Error("Item template: no part named '" + areaData.blockInsideWhileShown +
                                   "' to block the area " + areaData.guid);
            auto* blocker = area->gameObject().AddComponent<ChestObjectBlockInsideIfClosed>();
            blocker->closeObjectReference = shown;
        }
    }

    AddTapBehaviours(root, *entity, *visuals, data.taps);
}

void EntityTemplates::RegisterAll() {
    auto& resources = Engine::Resources::Current();
    for (const std::string& name : Engine::Assets::List(EntityTemplateData::kAssetKind)) {
        // The builder keeps its own copy of the name, because it runs after this loop has ended. A
        // template called "Chair" is registered as "Entities/Chair", and its data is loaded when
        // the item is built, not here.
        resources.Register(EntityTemplateData::kResourcePrefix + name, [name](GameObject& root) {
            const auto data = Engine::Assets::Load<EntityTemplateData>(name);
            // With no data the root is left as it came, without any of the item's components.
            if (!data) {
                Engine::Log::Error("Item template " + name + " cannot be built: its data is missing");
                return;
            }
            Build(root, *data);
        });
    }
}

// Collects problems instead of stopping at the first, so one run lists them together. An empty
// list means that these checks passed.
std::vector<std::string> EntityTemplates::CheckContract(const GameObject& root) {
    std::vector<std::string> problems;
    const std::string name = root.GetName();
    const auto need = [&](bool ok, const std::string& what) {
        if (!ok) problems.push_back(name + ": " + what);
    };
    const Entity* entity = root.GetComponent<Entity>();
    need(entity != nullptr, "no Entity on the root");
    // The pointer is tested again here because need does not return early. A root without an
    // Entity therefore yields two messages, this one included.
    need(entity && entity->Definition() != nullptr, "the Entity refers to no definition");
    const Grabbable* grabbable = root.GetComponent<Grabbable>();
    need(grabbable != nullptr, "no Grabbable on the root");
    need(root.GetComponent<SortingLayerController>() != nullptr, "no SortingLayerController on the root");
    need(root.GetComponent<Engine::SortingGroup>() != nullptr, "no sorting group on the root");
    need(root.GetComponent<GrabbableVisualFeedback>() != nullptr, "no GrabbableVisualFeedback on the root");
    need(root.GetComponent<EntityLitMaterialController>() != nullptr, "no EntityLitMaterialController on the root");
    need(root.GetComponent<EntityLightToggle>() != nullptr, "no EntityLightToggle on the root");

    // Both colliders are reached through the Grabbable, so a root without one is also reported as
    // lacking its grab and world colliders.
    const GrabCollider* grab = grabbable ? grabbable->GrabCollider() : nullptr;
    const WorldCollider* world = grabbable ? grabbable->WorldCollider() : nullptr;
    need(grab && grab->Collider(), "no grab collider object with a collider below the root");
    need(world && world->Collider(), "no world collider object with a collider below the root");
    if (grab) need(grab->gameObject().layer() == GrabLayerMask::GrabColliderLayer(), "grab collider on another layer");
    if (world)
        need(world->gameObject().layer() == GrabLayerMask::WorldColliderLayer(), "world collider on another layer");

    const GameObject* visuals = nullptr;
    for (const auto& child : root.children()) {
        // The grab and world objects are passed over, so that neither can be taken for the visuals
        // by its name. The first other child that matches is used.
        if ((grab && child.get() == &grab->gameObject()) || (world && child.get() == &world->gameObject())) continue;
        if (Lower(child->GetName()).find("visuals") != std::string::npos) {
            visuals = child.get();
            break;
        }
    }
    need(visuals != nullptr, "no child whose name contains \"visuals\"");
    need(visuals && !visuals->GetComponentsInChildren<Engine::SpriteRenderer>(true).empty(),
         "the visuals hold no sprite");

    std::set<std::string> guids;
    for (const PlacementAreaCollider* area : root.GetComponentsInChildren<PlacementAreaCollider>(true)) {
        need(!area->guid.empty(), "a placement area without a guid");
        // insert reports false for a guid already in the set: areas "a", "b", "a" give one
        // message, at the third. Two empty guids count as shared too, on top of their own
        // messages.
        need(guids.insert(area->guid).second, "two placement areas share the guid " + area->guid);
        need(area->gameObject().GetComponent<Engine::Collider2D>() != nullptr, "a placement area without a collider");
        need(area->gameObject().layer() == GrabLayerMask::PlacementAreaColliderLayer(),
             "a placement area on another layer");
    }
    return problems;
}

// Registers the asset types listed here, then lets the day cycle and the camera add theirs.
// EntityTemplateData and EntityDefinition, which the builders above load, are among them.
void RegisterWorldAssetKinds() {
    Engine::Assets::RegisterKind<EntitiesDatabase>();
    Engine::Assets::RegisterKind<EntityDefinition>();
    Engine::Assets::RegisterKind<EntityTemplateData>();
    Engine::Assets::RegisterKind<ItemValueTag>();
    Engine::Assets::RegisterKind<ItemValueTagGroup>();
    Engine::Assets::RegisterKind<CategoryTag>();
    Engine::Assets::RegisterKind<CategoryTagGroup>();
    Engine::Assets::RegisterKind<ZoneTag>();
    Engine::Assets::RegisterKind<ZoneTagGroup>();
    Engine::Assets::RegisterKind<ItemLayout>();
    RegisterDayCycleAssetKinds();
    RegisterCameraAssetKinds();
}

}  // namespace Game
