/*
 * Builds the hidden-objects panel and its card template in code and connects the panel to the
 * scene's registry. AddTo wraps the registry in a set of callbacks and hands them to Build, which
 * lays out the band, strip, arrows and toggle, fills in the list and animation components and
 * activates the root last. That order matters, because the list starts following its source when
 * it wakes. After that the registry's events call the list's Refresh, which reads the definitions
 * through the callbacks. Cards are copies of the template BuildCard makes, which Build registers
 * as a resource when it is not yet there.
 */
#include "level/entitylistviews/HiddenObjectsListTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "core/widgets/ScrollViewButton.h"
#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/listview/BasicListView.h"
#include "level/entitylistviews/EntityElementView.h"
#include "level/entitylistviews/HiddenObjectView.h"
#include "core/startup/Global.h"
#include "engine/object/World.h"
#include "level/hidden/HelpController.h"
#include "level/hidden/HiddenObjectsController.h"
#include "world/entities/ItemBorderPerRarity.h"
#include "world/ui/HudBuild.h"

namespace Game::UI::EntityListViews {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vec2;

constexpr float kPanelHeight = 124;
constexpr float kBottomMargin = 12;
constexpr float kLeftMargin = 16;
// Room for the main character standing in the bottom-right corner.
constexpr float kRightMargin = 230;
constexpr float kButtonSize = 124;
constexpr float kStripHeight = 112;
constexpr float kCardSize = 96;
constexpr float kCardSpacing = 12;
constexpr float kArrowSize = 44;
// The cards start right of the toggle button (which covers the strip's left end) and stop
// before the arrow at the right end.
constexpr float kContentLeft = kButtonSize * 0.5f + kArrowSize + 10;
constexpr float kContentRight = kArrowSize + 18;

// Softer than plain red, so the open button sits well beside the cream strip.
constexpr Color kOpenedColor = Color::FromBytes(236, 92, 84);

// Without a graphics device (logic-only tests) there is nothing to load a picture into.
std::shared_ptr<Engine::Sprite> Art(const std::string& file, float border = 0) {
    if (!Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    auto sprite = Engine::Sprite::Load("art/hiddenlist/" + file);
    if (sprite && border > 0) sprite->border = {border, border, border, border};
    return sprite;
}

Engine::Image* SetArt(GameObject& on, const std::string& file, float border = 0) {
    return HudBuild::SetArt(on, Art(file, border), border > 0);
}

using HudBuild::Box;
using HudBuild::Child;
using HudBuild::Pressable;
using HudBuild::Stretch;

ScrollViewButton* Arrow(const char* name, GameObject& strip, Engine::RectTransform& content, bool towardsEnd) {
    GameObject* go = Child(name, strip);
    // Half the arrow plus a gap of 8: 22 + 8 = 30. The forward arrow is centred 30 units in from
    // the right end; the back arrow at 62 + 30 = 92 covers 70 to 114, clear of the toggle's edge
    // at 62 and of the cards, which start at 116.
    const float inset = kArrowSize * 0.5f + 8;
    Box(*go, {towardsEnd ? 1.0f : 0.0f, 0.5f}, {0.5f, 0.5f},
        {towardsEnd ? -inset : kButtonSize * 0.5f + inset, 0}, {kArrowSize, kArrowSize});
    go->AddComponent<Engine::CanvasGroup>();
    GameObject* face = Child("Face", *go);
    Stretch(*face);
    auto* image = face->AddComponent<Engine::Image>();
    if (Engine::Gfx::GraphicsDevice::Current()) image->SetSprite(Engine::Sprite::Load("art/widgets/scroll_arrow.svg"));
    // The arrow art points to the right.
    if (!towardsEnd) face->transform().SetLocalScale({-1, 1, 1});
    Pressable(*face, image);
    auto* arrow = go->AddComponent<ScrollViewButton>();
    arrow->content = &content;
    arrow->moveOnX = true;
    // Scrolling towards the end moves the cards left.
    arrow->moveAmount = towardsEnd ? -1.0f : 1.0f;
    arrow->disableOnLimits = true;
    arrow->isEndingLimit = towardsEnd;
    return arrow;
}

std::vector<BorderPerRarity> Frames() {
    std::vector<BorderPerRarity> frames;
    for (const auto& [tag, file] : {std::pair{"Common", "frame_common.svg"}, std::pair{"Uncommon", "frame_uncommon.svg"},
                                    std::pair{"Rare", "frame_rare.svg"}, std::pair{"Epic", "frame_epic.svg"}})
        frames.push_back({Engine::AssetRef<ItemValueTag>(tag), Art(file)});
    return frames;
}

using Scripts::HiddenSystem::HiddenObjectsController;

// Prefers the recorded instance and searches the scene only when there is none. The result can
// still be null, which the callbacks in AddTo check.
HiddenObjectsController* SceneRegistry() {
    if (HiddenObjectsController* registry = HiddenObjectsController::Instance()) return registry;
    return Engine::FindObjectOfType<HiddenObjectsController>(true);
}

}  // namespace

HiddenObjectsListTemplates::Panel HiddenObjectsListTemplates::AddTo() {
    // Kept once found: the registry lives as long as the scene, like the panel.
    auto registry = std::make_shared<Engine::Ref<HiddenObjectsController>>();
    // Every callback below holds its own copy of this lambda, but the copies share one handle
    // through the shared_ptr, so a registry found by one serves the others. A failed search leaves
    // the handle empty and the next call searches again, as it also does once a found registry is
    // gone.
    const auto find = [registry]() -> HiddenObjectsController* {
        if (!registry->Get()) *registry = SceneRegistry();
        return registry->Get();
    };
    HiddenObjectsListSource source;
    source.definitions = [find] {
        HiddenObjectsController* controller = find();
        return controller ? controller->HiddenEntityDefinitions() : std::vector<std::shared_ptr<EntityDefinition>>{};
    };
    source.trackData = [find](const EntityDefinition& definition) -> std::optional<HiddenObjectCount> {
        HiddenObjectsController* controller = find();
        const auto* track = controller ? controller->GetTrackData(&definition) : nullptr;
        if (!track) return std::nullopt;
        return HiddenObjectCount{track->CurrentFoundAmount(), track->amountOfInstancedToFound};
    };
    source.tryLocalize = [find](const EntityDefinition& definition) {
        auto* help = Global::Get<HelpingSystem::HelpController>();
        if (!help) help = HelpingSystem::HelpController::Instance();
        HiddenObjectsController* controller = find();
        if (!help || !controller) return;
        // The card passes a plain reference, while the hint call takes the registry's shared
        // pointer, so the owner is looked up by address. A definition no longer listed gets no
        // hint.
        for (const auto& listed : controller->HiddenEntityDefinitions())
            if (listed.get() == &definition) return help->TryLocalize(listed);
    };
    // Called from the list's Awake, so the registry must be in the scene before Build activates
    // the root; this callback does not try again.
    source.follow = [find](HiddenObjectsList& list) {
        HiddenObjectsController* controller = find();
        if (!controller) {
            Engine::Log::Warning("The hidden-objects list found no hidden-objects registry; it stays empty", list.GetName());
            return;
        }
        // Both subscriptions are tied to the list, since their callbacks hold a plain reference to
        // it. A find carries its own data, but Refresh takes none of it and reads the registry
        // anew.
        controller->onListUpdated.Subscribe(list, [&list] { list.Refresh(); });
        controller->onFoundEntityInstance.Subscribe(list, [&list](const Scripts::HiddenSystem::HiddenObjectFind&) {
            list.Refresh();
        });
    };
    return Build(std::move(source));
}

// Makes the card from back to front: background, picture, frame, counter, found mark. Later
// children are drawn over earlier ones, so moving a block changes what covers what.
void HiddenObjectsListTemplates::BuildCard(GameObject& root) {
    root.SetName("HiddenObjectCard");
    Box(root, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCardSize, kCardSize});
    auto* layout = root.AddComponent<Engine::LayoutElement>();
    layout->preferredWidth = kCardSize;
    layout->preferredHeight = kCardSize;
    Engine::Image* background = SetArt(root, "card.svg", 30);

    GameObject* picture = Child("Picture", root);
    Stretch(*picture, {14, 14}, {-14, -14});
    auto* pictureImage = picture->AddComponent<Engine::Image>();
    pictureImage->SetPreserveAspect(true);
    // The parts laid over the card take no raycasts, so a press over them reaches the background
    // image that Pressable uses below.
    pictureImage->SetRaycastTarget(false);

    GameObject* frame = Child("Frame", root);
    Stretch(*frame);
    Engine::Image* frameImage = SetArt(*frame, "frame_common.svg");
    frameImage->SetRaycastTarget(false);
    auto* border = root.AddComponent<ItemBorderPerRarity>();
    border->borderImage = frameImage;
    border->borderPerRarity = Frames();

    GameObject* counter = Child("Counter", root);
    // The badge hangs 6 units past the card's right edge, within the 12-unit gap between cards,
    // and 8 below its foot. A 96-unit card centred in the 112-unit strip has (112 - 96) / 2 = 8
    // units under it, so the badge just reaches the strip's edge.
    Box(*counter, {1, 0}, {1, 0}, {6, -8}, {68, 34});
    SetArt(*counter, "counter.svg", 14)->SetRaycastTarget(false);
    // The label sits on its badge's object, so that showing the label shows the badge.
    auto* amount = counter->AddComponent<Engine::Text>();
    amount->SetFontSize(24);
    amount->SetBold(true);
    amount->SetColor(Color::White());
    amount->SetAlignment(TextAnchor::MiddleCenter);
    amount->SetRaycastTarget(false);
    // Off until HiddenObjectView::Refresh sees a required count above 1; a card for a single
    // object shows no number.
    counter->SetActive(false);

    GameObject* found = Child("Found", root);
    Box(*found, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {44, 44});
    SetArt(*found, "found_mark.svg")->SetRaycastTarget(false);
    // Must start inactive: ShowFoundMark does nothing on an active mark, so the first pop would be
    // lost.
    found->SetActive(false);

    auto* view = root.AddComponent<HiddenObjectView>();
    view->foundView = found;
    view->amountLabel = amount;
    auto* card = root.AddComponent<EntityElementView>();
    card->image = pictureImage;
    card->borderController = border;
    Pressable(root, background);
}

HiddenObjectsListTemplates::Panel HiddenObjectsListTemplates::Build(HiddenObjectsListSource source) {
    auto& resources = Engine::Resources::Current();
    // The template is registered once per Resources; a second panel finds the path taken and
    // shares the same card.
    if (!resources.IsRegistered(kCardResourcePath)) resources.Register(kCardResourcePath, &BuildCard);

    Panel panel;
    GameObject* root = HudBuild::PanelRoot("HiddenObjectsPanel", kSortingOrder);
    panel.root = root;

    // The band along the foot of the screen that the strip may fill.
    GameObject* band = Child("Band", *root);
    auto* bandRect = band->AddComponent<Engine::RectTransform>();
    bandRect->SetAnchors({0, 0}, {1, 0});
    bandRect->SetPivot({0, 0});
    bandRect->SetOffsetMin({kLeftMargin, kBottomMargin});
    bandRect->SetOffsetMax({-kRightMargin, kBottomMargin + kPanelHeight});

    GameObject* strip = Child("Strip", *band);
    Engine::RectTransform* stripRect =
        Box(*strip, {0, 0.5f}, {0, 0.5f}, {kButtonSize * 0.5f, 0}, {1100, kStripHeight});
    SetArt(*strip, "strip.svg", 40)->SetRaycastTarget(false);

    GameObject* viewport = Child("Viewport", *strip);
    // Insets of 116 and 62 leave 1100 - 178 = 922 units at the strip's initial width, room for
    // eight cards: 8 * 96 + 7 * 12 = 852, while nine need 960.
    Stretch(*viewport, {kContentLeft, 0}, {-kContentRight, 0});
    auto* contentGroup = viewport->AddComponent<Engine::CanvasGroup>();
    GameObject* content = Child("Content", *viewport);
    auto* contentRect = content->AddComponent<Engine::RectTransform>();
    contentRect->SetAnchors({0, 0}, {1, 1});
    contentRect->SetPivot({0, 0.5f});
    auto* row = content->AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = kCardSpacing;
    row->childAlignment = TextAnchor::MiddleLeft;
    // The row only places the cards. Width and height control and forced expansion are off, so
    // each card keeps the 96-unit size BuildCard gives it.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;

    GameObject* arrows = Child("Arrows", *strip);
    Stretch(*arrows);
    auto* arrowsGroup = arrows->AddComponent<Engine::CanvasGroup>();
    ScrollViewButton* back = Arrow("ScrollBack", *arrows, *contentRect, false);
    ScrollViewButton* forward = Arrow("ScrollForward", *arrows, *contentRect, true);
    back->complementButton = forward;
    forward->complementButton = back;

    auto* listView = content->AddComponent<Quellis::UI::ListView::BasicListView>();
    listView->layoutGroup = row;
    if (GameObject* card = resources.Load(kCardResourcePath)) listView->elementTemplate = card->GetComponent<EntityElementView>();

    // Drawn over the strip's left end, which it covers.
    GameObject* toggle = Child("Toggle", *band);
    Box(*toggle, {0, 0.5f}, {0.5f, 0.5f}, {kButtonSize * 0.5f, 0}, {kButtonSize, kButtonSize});
    Engine::Image* round = SetArt(*toggle, "toggle_round.svg", 120);
    round->SetPixelsPerUnitMultiplier(100);
    GameObject* face = Child("Face", *toggle);
    Box(*face, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {92, 92});
    Engine::Image* faceImage = SetArt(*face, "toggle_face.svg");
    faceImage->SetRaycastTarget(false);
    GameObject* icon = Child("Icon", *toggle);
    Box(*icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {72, 72});
    SetArt(*icon, "toggle_icon.svg")->SetRaycastTarget(false);
    // The toggle is coloured as open from the start; the same two images go to the animations
    // below together with the same colour.
    round->SetColor(kOpenedColor);
    faceImage->SetColor(kOpenedColor);
    Engine::Button* toggleButton = Pressable(*toggle, round);

    auto* list = root->AddComponent<HiddenObjectsList>();
    list->listView = listView;
    list->scrollButtons = {back, forward};
    // Has to be in place before the root is activated: the list's Awake calls follow at once, and
    // with an empty source it would subscribe to nothing.
    list->hiddenObjectsController = std::move(source);
    panel.list = list;

    auto* animations = root->AddComponent<HiddenObjectListAnimations>();
    animations->buttonColoredBackgrounds = {round, faceImage};
    animations->buttonOpenedColor = kOpenedColor;
    animations->buttonRoundBackground = round;
    animations->useParentSize = true;
    animations->scrollParent = stripRect;
    animations->openScrollAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    animations->closeScrollAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    animations->roundedValueAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    animations->scrollButtonsCanvasGroup = arrowsGroup;
    animations->scrollContentCanvasGroup = contentGroup;
    // Subscribed with animations as the owner, because the callback holds its plain pointer.
    toggleButton->onClick.Subscribe(*animations, [animations] { animations->Toggle(); });
    panel.animations = animations;
    // Everything is wired: the panel's components wake now.
    root->SetActive(true);
    return panel;
}

}  // namespace Game::UI::EntityListViews
