/*
 * The whole main menu map is put together in code: zones with backdrop, cameras and level markers
 * in the world, then arrows, lock, counter, logo and popup on the canvas. AddTo sorts the story
 * levels by zone, builds everything around an inactive DisplayZonesController, and switches that
 * on once its lists are filled. Particle followers and the shop come last because they read the
 * map's current zone. Objects whose components read their fields in Awake are built inactive,
 * filled in, and then activated; keep that order when adding one.
 */
#include "meta/zonemap/ZoneMapBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/OnClickAudioPlayer.h"
#include "core/localization/LocalizedText.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/database/LevelsDatabase.h"
#include "level/objectives/LevelButton.h"
#include "level/objectives/LevelSelectedView.h"
#include "level/objectives/LockImageObjectWithLabel.h"
#include "meta/zonemap/DisplayZonesController.h"
#include "meta/zonemap/HighlightLevelArtWhenFocus.h"
#include "meta/zonemap/MainMenuCameraAdjustment.h"
#include "meta/zonemap/MainMenuLogoFit.h"
#include "meta/zonemap/MainMenuZoneArrow.h"
#include "meta/zonemap/MainMenuZoneParticles.h"
#include "meta/zonemap/MovingShopController.h"
#include "meta/zonemap/MovingShopPoint.h"
#include "meta/zonemap/ObjectiveCountDisplay.h"
#include "meta/zonemap/VisibleCanvasGroupOnlyOnFirstArea.h"
#include "meta/zonemap/ZoneUI.h"
#include "world/entities/GrabbableVisualFeedback.h"
#include "world/zones/ZoneTagGroup.h"

namespace Game::UI::MainMenu {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vec2;
using Engine::Vec3;
using LevelEditor::DesignedLevelMetaData;
using LevelSelector::LevelButton;

// Asset names that AddTo loads. Without the zone group no zone is built, though the canvas parts
// still are; without the story the zones have no markers.
constexpr const char* kZoneGroup = "Default";
constexpr const char* kMainStory = "Main";
constexpr Color kInk(0.16f, 0.24f, 0.36f);

// Within a zone, around its centre: the markers low, the shop above them. Kept inside
// +-4.5 across so a portrait screen (which sees 9 units across) shows them all, and below the
// middle, where the paging arrows stand at the screen's sides.
constexpr Vec2 kMarkerSlots[] = {{-2.9f, -1.6f}, {2.9f, -2.0f}, {0, -4.2f}};
constexpr Vec2 kShopPoint{0, 2.2f};
// How far below its marker a marker's camera looks (world units, at its size 4).
constexpr float kMarkerCameraDrop = 3.0f;

// The time of day each zone is shown at, by the zone's asset name; day when not listed.
DayTimeType DayTimeOf(const std::string& zoneName) {
    // Keys are compared with the zone's asset name exactly, including case.
    static const std::map<std::string, DayTimeType> kTimes = {
        {"Forest", DayTimeType::Day}, {"Beach", DayTimeType::Day},
        {"Farm", DayTimeType::Evening}, {"City", DayTimeType::Evening}};
    const auto it = kTimes.find(zoneName);
    return it == kTimes.end() ? DayTimeType::Day : it->second;
}

std::shared_ptr<Engine::Sprite> Art(const std::string& path, float pixelsPerUnit = 100) {
    // The pivot is in the middle, so a picture is centred on its object. More pixels per unit make
    // it smaller: 160 pixels span 1.6 units at 100 but 1 unit at 160.
    return Engine::Sprite::LoadWithPivot(path, {0.5f, 0.5f}, pixelsPerUnit);
}

// Offsets are measured from the anchors. With both anchors on one point they are the corners, so
// {22, -42} and {106, 42} make an 84 by 84 square; with anchors apart they are insets from the
// parent's edges.
GameObject* Rect(const std::string& name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {},
                 Vec2 offsetMax = {}) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return go;
}

Engine::Text* Label(GameObject& on, int size, Color color, Engine::TextAnchor alignment) {
    auto* text = on.AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetBold(true);
    // Text lets the pointer through, so a label does not catch clicks meant for what lies under
    // it.
    text->SetRaycastTarget(false);
    return text;
}

// A border above 0 makes the picture nine-sliced, so its corners keep their shape when the panel
// is stretched. The Image is returned even when no sprite loads, which lets callers chain on the
// result.
Engine::Image* Picture(GameObject& on, const std::string& path, float border = 0) {
    auto* image = on.AddComponent<Engine::Image>();
    if (auto sprite = Art(path)) {
        if (border > 0) {
            sprite->border = {border, border, border, border};
            image->SetType(Engine::Image::Type::Sliced);
        }
        image->SetSprite(sprite);
    }
    return image;
}

Engine::SpriteRenderer* WorldPicture(GameObject& on, const std::string& path, int order, float pixelsPerUnit = 100) {
    auto* renderer = on.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Art(path, pixelsPerUnit));
    renderer->SetSortingLayerName("Default");
    // World pictures here share one layer with the particles, so the order decides what covers
    // what: shop 20, awning 21, particles 40.
    renderer->SetSortingOrder(order);
    return renderer;
}

// The zone of a story level, by the zone id its level file names.
const ZoneTag* ZoneOfLevel(const DesignedLevelMetaData& level, const ZoneTagGroup& zones) {
    const auto data = level.GetLevelData();
    // A level whose data does not load counts as having no zone; AddTo then warns and gives it no
    // marker.
    return data ? zones.Get(data->zoneId) : nullptr;
}

// A camera object below parent at its position, switched off until its owner shows it.
GameObject* MakeCamera(const std::string& name, Transform& parent, float size, bool narrowScreens) {
    GameObject* go = GameObject::Create(name, &parent);
    go->AddComponent<Engine::VirtualCamera>()->SetOrthographicSize(size);
    // Added after the size is set, because its Awake takes the camera's size at that moment as the
    // one wide screens keep.
    if (narrowScreens) go->AddComponent<MainMenuCameraAdjustment>();
    go->SetActive(false);
    return go;
}

// Drifting pieces over a zone: a row of emitters above the view, falling slowly.
GameObject* Particles(Transform& zone, const std::string& art, Color tint, float fall, float sway) {
    GameObject* holder = GameObject::Create("Particles", &zone);
    holder->transform().SetLocalPosition({0, 9, 0});
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::Create("Emitter", &holder->transform());
        // Five emitters stand 6 units apart, at -12, -6, 0, 6 and 12, so the row reaches well past
        // both sides of a narrow view.
        go->transform().SetLocalPosition({-12.0f + 6.0f * static_cast<float>(i), 0, 0});
        auto* particles = go->AddComponent<Engine::ParticleSystem>();
        particles->sprite = Art(art, 160);
        particles->startColor = tint;
        particles->rateOverTime = 0.7f;
        // At 0.7 pieces a second living at most 18 seconds, an emitter has about 13 alive, so this
        // cap is not what limits it.
        particles->maxParticles = 24;
        particles->startLifetime = {14, 18};
        // Speed and lifetime together decide how far a piece gets. With fall 0.9 the start speed
        // is 0.54 to 0.9, which over 14 to 18 seconds is roughly 7.6 to 16 units.
        particles->startSpeed = {fall * 0.6f, fall};
        particles->startSize = {0.35f, 0.6f};
        particles->startRotation = {0, 360};
        particles->direction = 270;
        particles->spread = sway;
        particles->gravity = {0.05f, 0};
        // The end colour is the tint with alpha 0, so pieces fade away instead of vanishing at the
        // end of their life.
        particles->SetColorOverLifetime(tint, Color(tint.r, tint.g, tint.b, 0));
        particles->SetSortingLayerName("Default");
        particles->SetSortingOrder(40);
        particles->playOnEnable = true;
        // Seeds 11 to 15 keep the emitters from dropping the same pattern side by side, while each
        // build of the map gets the same seeds.
        particles->randomSeed = 11u + static_cast<std::uint32_t>(i);
    }
    return holder;
}

// What AddTo needs of a finished zone. The particles are null for a zone without any; their
// follower is added only after the map is switched on.
struct BuiltZone {
    ZoneUI* zone = nullptr;
    GameObject* particles = nullptr;
};

BuiltZone BuildZone(int index, const ZoneTag& tag, const std::string& tagName,
                    const std::vector<std::shared_ptr<DesignedLevelMetaData>>& levels) {
    // The index alone places the zone in the world, and AddTo gives the same number to its
    // position in gameZones.
    const Vec2 centre = ZoneMapBuilder::ZoneCentre(index);
    GameObject* root = GameObject::Create("Zone_" + tagName);
    root->transform().SetPosition({centre.x, centre.y, 0});

    // A missing backdrop is logged, and the zone is still built with its camera, shop point and
    // markers.
    if (GameObject* backdrop = Engine::InstantiateResource(tag.Template(), &root->transform()))
        backdrop->transform().SetLocalPosition({0, 0, 0});
    else
        Engine::Log::Error("The zone map has no backdrop for zone " + tagName, "ZoneMap");

    GameObject* vcam = MakeCamera("ZoneCamera", root->transform(), ZoneMapBuilder::kZoneCameraSize, true);

    GameObject* point = GameObject::Create("ShopPoint", &root->transform());
    point->transform().SetLocalPosition({kShopPoint.x, kShopPoint.y, 0});
    point->AddComponent<MovingShopPoint>();

    GameObject* markers = GameObject::Create("Levels", &root->transform());
    std::size_t slot = 0;
    for (const auto& level : levels) {
        // Slots are filled in story order. With three slots, the fourth level ends the loop, so
        // the warning names that level and not those after it.
        if (slot >= std::size(kMarkerSlots)) {
            Engine::Log::Warning("The zone map has room for " + std::to_string(std::size(kMarkerSlots)) +
                                     " levels a zone; level " + std::to_string(level->Number()) + " is left out",
                                 "ZoneMap");
            break;
        }
        // The slot is used up before the marker is created, so a level that yields no button
        // leaves its place empty and the next one does not move into it.
        const Vec2 at = centre + kMarkerSlots[slot++];
        LevelButton* button = LevelButton::Create(markers->transform(), level, {at.x, at.y, 0});
        if (!button) continue;
        // The popup's camera closes in on the marker from below, so the marker shows above
        // the popup's panel (which takes the middle of the screen) rather than behind it.
        GameObject* close = MakeCamera("MarkerCamera", button->transform(), ZoneMapBuilder::kMarkerCameraSize, false);
        close->transform().SetLocalPosition({0, -kMarkerCameraDrop, 0});
        button->vCam = close;
        GameObject& art = button->gameObject();
        // The feedback must be there before the highlight component, whose Awake looks it up on
        // the same object. One that the marker already has is kept.
        if (!art.GetComponent<GrabbableVisualFeedback>()) art.AddComponent<GrabbableVisualFeedback>();
        art.AddComponent<HighlightLevelArtWhenFocus>();
    }

    auto* zone = root->AddComponent<ZoneUI>();
    // The zone is named by its group and tag assets. The shop's awnings and the particle followers
    // later get the tag back through GetZoneTag, so these must be set before they are built.
    zone->zoneTagSet.tagGroup = Engine::AssetRef<ZoneTagGroup>(kZoneGroup);
    zone->zoneTagSet.selectedTags = {Engine::AssetRef<ZoneTag>(tagName)};
    zone->vcam = vcam;
    zone->dayTimeType = DayTimeOf(tagName);

    BuiltZone built{zone, nullptr};
    // The last two arguments are the fastest fall speed and the spread of directions. A zone not
    // named here keeps null and gets no follower.
    if (tagName == "Forest")
        built.particles = Particles(root->transform(), "art/zones/forest/leaves.svg", Color::White(), 0.9f, 50);
    else if (tagName == "Beach")
        built.particles = Particles(root->transform(), "art/menu/bubble.svg", Color(1, 1, 1, 0.85f), 0.5f, 70);
    else if (tagName == "Farm")
        built.particles = Particles(root->transform(), "art/menu/petal.svg", Color::White(), 0.7f, 60);
    return built;
}

MovingShopController* BuildShop(DisplayZonesController& map, const std::vector<ZoneUI*>& zones) {
    GameObject* root = GameObject::Create("MovingShop");
    // Inactive while its parts are added: MovingShopController looks for its provider in Awake and
    // picks a look in OnEnable, so both fields and the list of awnings must be complete first.
    root->SetActive(false);
    // Where the map opens when it is already awake (else on the first zone); from there the
    // building walks to wherever the map opens.
    ZoneUI* start = map.IsAwake() && map.CurrentZone() ? map.CurrentZone() : (zones.empty() ? nullptr : zones.front());
    if (start)
        if (MovingShopPoint* point = start->ShopPoint()) root->transform().SetPosition(point->transform().position());
    WorldPicture(*root, "art/menu/shop.svg", 20, 100);
    auto* shop = root->AddComponent<MovingShopController>();
    shop->displayZones = &map;
    // The map is itself an IZoneProvider, so the shop's search through this object's components
    // finds it.
    shop->zoneProviderObject = &map.gameObject();
    // The awning takes the colours of the zone the shop stands in.
    for (ZoneUI* zone : zones) {
        const ZoneTag* tag = zone->GetZoneTag();
        // A zone without a tag gets no awning, since looks are matched by tag pointer.
        if (!tag) continue;
        GameObject* awning = GameObject::Create("Awning_" + zone->zoneTagSet.selectedTags.front().Name(), &root->transform());
        awning->transform().SetLocalPosition({0, 0.12f, 0});
        WorldPicture(*awning, "art/menu/shop_awning.svg", 21, 100)->SetColor(tag->ShopGradientColor());
        // Awnings start hidden; ChangeVisuals shows the one whose tag is the current zone's.
        awning->SetActive(false);
        shop->shopZoneVisuals.push_back({tag, awning});
    }
    root->SetActive(true);
    return shop;
}

MainMenuZoneArrow* BuildArrow(Transform& canvas, DisplayZonesController& map, bool back) {
    // Side is the anchor across the canvas and inward the direction away from that edge: back sits
    // at 0 and moves by +130, next sits at 1 and moves by -130.
    const float side = back ? 0.0f : 1.0f;
    const float inward = back ? 1.0f : -1.0f;
    GameObject* go = Rect(back ? "Zone Back Arrow" : "Zone Next Arrow", canvas, {side, 0.5f}, {side, 0.5f});
    go->SetActive(false);  // its followers read their fields when created
    auto* rect = go->GetComponent<Engine::RectTransform>();
    rect->SetSizeDelta({150, 150});
    rect->SetAnchoredPosition({inward * 130, 0});
    // Both arrows use one picture; a negative x scale mirrors it for going back.
    if (back) go->transform().SetLocalScale({-1, 1, 1});
    Picture(*go, "art/menu/arrow.svg");
    go->AddComponent<Engine::CanvasGroup>();
    auto* button = go->AddComponent<Engine::Button>();
    go->AddComponent<Audio::OnClickAudioPlayer>();
    // The click handler holds a Ref and not a bare pointer, so it can test whether the map still
    // exists before paging.
    Engine::Ref<DisplayZonesController> target = &map;
    button->onClick.Subscribe(*go, [target, back] {
        if (DisplayZonesController* m = target.Get()) back ? m->Back() : m->Next();
    });
    auto* arrow = go->AddComponent<MainMenuZoneArrow>();
    arrow->displayZonesController = &map;
    arrow->isBackButton = back;
    go->SetActive(true);
    return arrow;
}

// The badge stands straight above the forward arrow, at the same 130 units from the right edge. It
// starts hidden and goes into the map's nextZoneLocks, through which the controller reaches it.
LockImageObjectWithLabel* BuildNextZoneLock(Transform& canvas) {
    GameObject* go = Rect("Next Zone Lock", canvas, {1, 0.5f}, {1, 0.5f});
    auto* rect = go->GetComponent<Engine::RectTransform>();
    rect->SetSizeDelta({96, 110});
    rect->SetAnchoredPosition({-130, 120});
    Picture(*go, "art/levels/lock.svg")->SetRaycastTarget(false);
    GameObject* labelObject = Rect("Label", go->transform(), {0, 0}, {1, 0.72f});
    auto* lock = go->AddComponent<LockImageObjectWithLabel>();
    lock->label = Label(*labelObject, 34, Color::FromBytes(58, 42, 85), Engine::TextAnchor::MiddleCenter);
    go->SetActive(false);
    return lock;
}

Engine::RectTransform* BuildObjectiveCounter(Transform& canvas) {
    // Anchored to the top left corner, the panel runs from 30 to 240 units across; that right edge
    // is what the logo keeps clear of.
    GameObject* panel = Rect("Objective Counter", canvas, {0, 1}, {0, 1}, {30, -150}, {240, -40});
    Picture(*panel, "art/ui/main_menu_panel.svg", 40)->SetColor(Color(1, 1, 1, 0.92f));
    GameObject* star = Rect("Star", panel->transform(), {0, 0.5f}, {0, 0.5f}, {22, -42}, {106, 42});
    Picture(*star, "art/menu/objectives_badge.svg")->SetRaycastTarget(false);
    // The count starts at 116, 10 units past the star's right edge at 106.
    GameObject* labelObject = Rect("Count", panel->transform(), {0, 0}, {1, 1}, {116, 0}, {-20, 0});
    Label(*labelObject, 64, kInk, Engine::TextAnchor::MiddleLeft);
    // Added after the Text, because its OnEnable looks for one on the same object.
    labelObject->AddComponent<ObjectiveCountDisplay>();
    return panel->GetComponent<Engine::RectTransform>();
}

// The logo: faded by the level popup (outer group) and shown on the first zone only (inner).
Engine::CanvasGroup* BuildLogo(Transform& canvas, DisplayZonesController& map, Engine::RectTransform* counter) {
    // Narrow enough to leave the counter room on a 9:16 phone (1080 units across); smaller
    // still on taller ones.
    GameObject* outer = Rect("Logo", canvas, {0.5f, 1}, {0.5f, 1}, {-290, -200}, {290, -40});
    // The popup and the first-zone panel each get a group of their own. On a shared one, each fade
    // would overwrite the alpha set by the other.
    auto* outerGroup = outer->AddComponent<Engine::CanvasGroup>();
    // Scaling the outer object takes the panel inside with it. On a canvas 1080 wide the logo
    // begins at 250, 10 units from the counter's edge at 240; the gap of 12 then gives 576 / 580,
    // a scale of about 0.99.
    outer->AddComponent<MainMenuLogoFit>()->counter = counter;
    GameObject* inner = Rect("First Zone Panel", outer->transform(), {0, 0}, {1, 1});
    // Kept inactive until the map is assigned, since VisibleCanvasGroupOnlyOnFirstArea subscribes
    // to it in Awake.
    inner->SetActive(false);
    inner->AddComponent<Engine::CanvasGroup>();
    Picture(*inner, "art/ui/main_menu_panel.svg", 48)->SetColor(Color(1, 1, 1, 0.92f));
    GameObject* title = Rect("Title", inner->transform(), {0, 0}, {1, 1}, {20, 10}, {-20, -10});
    auto* localized = title->AddComponent<Project::Localization::LocalizedText>();
    localized->category = "Menu_Common";
    localized->key = "MENU_COMMON_GAME_TITLE";
    localized->label = Label(*title, 80, Color::FromBytes(196, 84, 140), Engine::TextAnchor::MiddleCenter);
    localized->Refresh();
    auto* firstArea = inner->AddComponent<VisibleCanvasGroupOnlyOnFirstArea>();
    firstArea->displayZonesController = &map;
    inner->SetActive(true);
    return outerGroup;
}

}  // namespace

DisplayZonesController* ZoneMapBuilder::AddTo(Transform& canvas) {
    const auto group = Engine::Assets::Load<ZoneTagGroup>(kZoneGroup);
    const auto story = Engine::Assets::Load<LevelEditor::LevelsDatabase>(kMainStory);
    if (!group) Engine::Log::Error("The zone map found no zone group \"" + std::string(kZoneGroup) + "\"", "ZoneMap");

    // The main story's levels by zone, in story order.
    std::map<const ZoneTag*, std::vector<std::shared_ptr<DesignedLevelMetaData>>> levelsOfZone;
    // Levels are grouped by the address of their ZoneTag, so the lookup by tag further down works
    // only if the group hands out the same object both times. Appending keeps story order, which
    // decides who gets the marker slots.
    if (group && story)
        for (const auto& ref : story->Levels()) {
            auto level = Engine::Assets::Load<DesignedLevelMetaData>(ref.Name());
            if (!level) continue;
            if (const ZoneTag* zone = ZoneOfLevel(*level, *group))
                levelsOfZone[zone].push_back(std::move(level));
            else
                Engine::Log::Warning("Story level " + ref.Name() + " names no zone of the map; it has no marker",
                                     "ZoneMap");
        }

    GameObject* mapObject = GameObject::Create("ZoneMap");
    // Built inactive: the controller's creation step reads the zones, so they come first.
    mapObject->SetActive(false);
    auto* map = mapObject->AddComponent<DisplayZonesController>();

    std::vector<ZoneUI*> zones;
    std::vector<BuiltZone> built;
    if (group) {
        int index = 0;
        for (const auto& ref : group->Zones()) {
            const ZoneTag* tag = ref.Get();
            // A zone whose tag does not load is skipped without using up an index, so the built
            // zones stand without a hole and their indices match gameZones.
            if (!tag) continue;
            // A zone with no story level gets an empty list here and is built without markers.
            BuiltZone zone = BuildZone(index++, *tag, ref.Name(), levelsOfZone[tag]);
            zones.push_back(zone.zone);
            built.push_back(zone);
            map->gameZones.push_back(zone.zone);
        }
    }

    // The canvas parts come before the map is switched on, so its first refresh finds the
    // followers and the lock list in place.
    BuildArrow(canvas, *map, true);
    BuildArrow(canvas, *map, false);
    map->nextZoneLocks.push_back(BuildNextZoneLock(canvas));
    Engine::RectTransform* counter = BuildObjectiveCounter(canvas);
    Engine::CanvasGroup* logo = BuildLogo(canvas, *map, counter);
    // The popup gets the outer group, leaving the inner one to the zone fade. Without a popup the
    // rest of the map is still built.
    if (auto* popup = LevelSelector::LevelSelectedView::Create(canvas)) popup->logo = logo;

    // From here the map can be asked for its current zone, which the particle followers and
    // BuildShop below rely on.
    mapObject->SetActive(true);
    for (const BuiltZone& zone : built) {
        if (!zone.particles) continue;
        // Beside the particles, staying active while they come and go.
        GameObject* go = GameObject::Create("ZoneParticles", &zone.zone->transform());
        // Inactive until the controller is set, because the follower subscribes in Awake.
        go->SetActive(false);
        auto* particles = go->AddComponent<MainMenuZoneParticles>();
        particles->controller = map;
        particles->holder = zone.particles;
        particles->zones = {zone.zone->GetZoneTag()};
        go->SetActive(true);
    }
    // Built last: on activation the shop asks the map for its zone and starts walking to that
    // zone's shop point, so map and zones must be ready.
    BuildShop(*map, zones);
    return map;
}

}  // namespace Game::UI::MainMenu
