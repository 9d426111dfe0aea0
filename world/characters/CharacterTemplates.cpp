/*
 * Turns character data into live objects. RegisterAll ties each template name to a builder that
 * loads its data and calls Build, which assembles a walking character or the mentor according to
 * the figure field. PlaceInScene then adds the markers and instantiates three of these templates
 * by resource path, so registration has to come first. In both assemblies the drawn parts hang
 * below a "visuals" child, beside or under the object that carries the animator.
 */
#include "world/characters/CharacterTemplates.h"

#include <map>
#include <memory>

#include "core/clickers/WorldClickable.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "world/characters/CharacterClickedListener.h"
#include "world/characters/MainCharacterAnimations.h"
#include "world/characters/MainCharacterController.h"
#include "world/characters/MainCharacterTargetPoint.h"
#include "world/characters/MentorController.h"
#include "world/characters/TazmiraCharacterTargetPoint.h"
#include "world/characters/TazmiraController.h"

namespace Game {

namespace {

using Engine::GameObject;
using Engine::Vec2;

constexpr const char* kVisuals = "visuals";
constexpr const char* kMentorFigure = "figure";
// The mentor stands beside windows, above everything they draw.
constexpr const char* kMentorLayer = "Topmost";
constexpr int kMentorOrder = 310;

// Marker places on a 1920 x 1080 heads-up canvas, clear of where windows stand the mentor
// (left of the panel, low).
constexpr Vec2 kMainCharacterMarker{-210, 36};
// An offset from the canvas's top-left corner with y up: 190 to the right and 430 down, which on a
// canvas 1080 high is 650 above the bottom.
constexpr Vec2 kGuideMarker{190, -430};

std::shared_ptr<Engine::Sprite> LoadPartSprite(const CharacterPartData& part) {
    // Without a graphics device there are no textures; the figure still works, undrawn.
    if (part.sprite.empty() || !Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    const std::shared_ptr<Engine::Sprite> shared = Engine::Sprite::Load(part.sprite);
    if (!shared) return nullptr;
    // Pivot and scale differ per part, so they are written to a copy; changing the loaded sprite
    // would change it for whoever else holds it.
    auto sprite = std::make_shared<Engine::Sprite>(*shared);
    sprite->pivot = part.pivot;
    // Zero or less cannot serve as a divisor for the size, so 100 replaces it. At 240 per unit, an
    // image 240 pixels wide draws one unit wide.
    sprite->pixelsPerUnit = part.pixelsPerUnit > 0 ? part.pixelsPerUnit : 100;
    return sprite;
}

void BuildVisuals(GameObject& owner, const CharacterTemplateData& data) {
    GameObject* visuals = GameObject::Create(kVisuals, &owner.transform());
    std::map<std::string, GameObject*> parts;
    for (const CharacterPartData& part : data.visuals) {
        GameObject* parent = visuals;
        if (!part.parent.empty()) {
            const auto it = parts.find(part.parent);
            if (it == parts.end()) {
                Engine::Log::Error("Character part " + part.name + " names a parent that comes later or not at all: " +
                                   part.parent);
                // A skipped part is not entered in the map, so a child that names it fails the
                // lookup as well, while unrelated parts are still built.
                continue;
            }
            parent = it->second;
        }
        GameObject* go = GameObject::Create(part.name, &parent->transform());
        go->transform().SetLocalPosition(Engine::Vec3(part.position, 0));
        go->transform().SetLocalEulerAngles({0, 0, part.rotation});
        go->transform().SetLocalScale({part.scale.x, part.scale.y, 1});
        auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(LoadPartSprite(part));
        renderer->SetSortingOrder(part.order);
        Engine::Color color = Engine::Color::White();
        color.a = part.alpha;
        renderer->SetColor(color);
        // The key is the full path below the visuals: "head" with parent "body" is stored as
        // "body/head", which is what a part below the head has to name. If a path repeats, later
        // children attach to the newer object.
        parts[part.parent.empty() ? part.name : part.parent + "/" + part.name] = go;
    }
}

Engine::Animator* AddAnimator(GameObject& on, const CharacterTemplateData& data) {
    auto* animator = on.AddComponent<Engine::Animator>();
    if (!data.animatorController.Name().empty()) animator->SetController(data.animatorController.Name());
    return animator;
}

void AddTapArea(GameObject& root, const CharacterTemplateData& data) {
    auto* area = root.AddComponent<Engine::BoxCollider2D>();
    area->SetSize(data.tapAreaSize);
    area->SetOffset(data.tapAreaCenter);
    area->SetIsTrigger(true);
    // The listener looks up the WorldClickable in its Awake and gives up without one, so the
    // clickable is added first. dialogueKey may be set afterwards because it is read only when a
    // tap comes.
    root.AddComponent<WorldClickable>();
    root.AddComponent<CharacterClickedListener>()->dialogueKey = data.dialogueKey;
}

// The root carries the controller and the drawn rig sits one level down, so a root scale of 0
// collapses the whole figure without deactivating it. Unlike the characters, the mentor gets no
// tap area, and its sorting is set here.
void BuildMentor(GameObject& root, const CharacterTemplateData& data) {
    // Hidden until a window shows it.
    root.transform().SetLocalScale({0, 0, 0});
    auto* mentor = root.AddComponent<MentorController>();
    GameObject* figure = GameObject::Create(kMentorFigure, &root.transform());
    auto* group = figure->AddComponent<Engine::SortingGroup>();
    group->SetSortingLayerName(kMentorLayer);
    group->SetSortingOrder(kMentorOrder);
    AddAnimator(*figure, data);
    BuildVisuals(*figure, data);
    mentor->target = figure;
}

template <class Controller>
void BuildCharacter(GameObject& root, const CharacterTemplateData& data) {
    // The group sits on the root beside the controller, which finds it there when switching the
    // figure between its default and topmost sorting.
    root.AddComponent<Engine::SortingGroup>();
    Engine::Animator* animator = AddAnimator(root, data);
    root.AddComponent<Controller>();
    AddTapArea(root, data);
    BuildVisuals(root, data);
    // Only the main character gets the reactions component. Its animator is handed over here
    // because its methods do nothing while that reference is null.
    if constexpr (std::is_same_v<Controller, MainCharacterController>)
        root.AddComponent<MainCharacterAnimations>()->animator = animator;
}

template <class Marker>
void AddMarker(GameObject& hud, const char* name, Vec2 anchor, Vec2 position, Vec2 look) {
    GameObject* go = GameObject::Create(name, &hud.transform());
    auto* rect = go->AddComponent<Engine::RectTransform>();
    // Both anchors are the same point, so the size stays 20 x 20 and the position is an offset
    // from that corner whatever the canvas size.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta({20, 20});
    rect->SetAnchoredPosition(position);
    go->AddComponent<Marker>()->defaultLookDirection = look;
}

}  // namespace

// The figure field picks the controller class and is independent of the template's name:
// PlaceInScene expects a TazmiraController on the "Tazmira" template, so that file's figure has to
// be "Guide".
void CharacterTemplates::Build(GameObject& root, const CharacterTemplateData& data) {
    if (data.figure == "MainCharacter") {
        BuildCharacter<MainCharacterController>(root, data);
    } else if (data.figure == "Guide") {
        BuildCharacter<TazmiraController>(root, data);
    } else if (data.figure == "Mentor") {
        BuildMentor(root, data);
    } else {
        Engine::Log::Error("Character template of an unknown figure: " + data.figure +
                           " (MainCharacter, Guide or Mentor); it is left empty");
    }
}

void CharacterTemplates::RegisterAll() {
    auto& resources = Engine::Resources::Current();
    for (const std::string& name : Engine::Assets::List(CharacterTemplateData::kAssetKind)) {
        // The builder runs after this loop has ended, so it keeps its own copy of name. Data is
        // loaded at each build, not at registration, so missing data is reported only when the
        // template is instantiated.
        resources.Register(CharacterTemplateData::kResourcePrefix + name, [name](GameObject& root) {
            const auto data = Engine::Assets::Load<CharacterTemplateData>(name);
            if (!data) {
                Engine::Log::Error("Character template " + name + " cannot be built: its data is missing");
                return;
            }
            Build(root, *data);
        });
    }
}

// The markers are made before the figures because a character's Start stands it on its marker and
// skips that step when there is none.
void CharacterTemplates::PlaceInScene(GameObject& hud, bool autoUpdate) {
    // The main character looks into the screen from the bottom-right, the guide from the left.
    AddMarker<MainCharacterTargetPoint>(hud, "MainCharacterTargetPoint", {1, 0}, kMainCharacterMarker, {-1, 0});
    AddMarker<TazmiraCharacterTargetPoint>(hud, "TazmiraCharacterTargetPoint", {0, 1}, kGuideMarker, {1, 0});
    const auto make = [](const char* name) {
        return Engine::InstantiateResource(std::string(CharacterTemplateData::kResourcePrefix) + name);
    };
    if (GameObject* main = make(kMainCharacter))
        if (auto* c = main->GetComponent<MainCharacterController>()) c->autoUpdate = autoUpdate;
    if (GameObject* guide = make(kGuide))
        if (auto* c = guide->GetComponent<TazmiraController>()) c->autoUpdate = autoUpdate;
    // The mentor has no marker here and takes no autoUpdate; it stays at scale 0 where it was made
    // until the window hooks place and show it.
    make(kMentor);
}

void RegisterCharacterAssetKinds() { Engine::Assets::RegisterKind<CharacterTemplateData>(); }

}  // namespace Game
