#include "level/snaplist/PhotoSetsListTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/listview/BasicListView.h"
#include "world/ui/BlockGrabberUIElement.h"
#include "world/ui/HudBuild.h"

namespace Game::UI::PhotoSets {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vec2;

// The panel at the top-left corner: the round button, and the strip of cards sliding out from
// behind it. Three cards fit the open strip, the most a level of the game carries.
constexpr float kTopMargin = 12;
constexpr float kLeftMargin = 16;
constexpr float kButtonSize = 104;
constexpr float kStripHeight = 100;
constexpr float kCardSide = PhotoSetsListTemplates::kCardSize.x;
constexpr float kCardSpacing = 10;
constexpr int kCardsInOpenStrip = 3;
// The cards start right of the button, which covers the strip's left end.
constexpr float kContentLeft = kButtonSize * 0.5f + 12;
constexpr float kContentRight = 14;
constexpr float kOpenStripWidth =
    kContentLeft + kCardsInOpenStrip * kCardSide + (kCardsInOpenStrip - 1) * kCardSpacing + kContentRight;

// The big card: the square picture, the description below it.
constexpr float kBigCardPadding = 22;
constexpr float kPictureSide = 240;
constexpr float kDescriptionHeight = 64;
constexpr float kSmallButton = 46;

// The panel's button wears the open colour of the hidden-objects strip's button, so both
// panels read as one family.
constexpr Color kButtonColor = Color::FromBytes(236, 92, 84);
constexpr Color kInk = Color::FromBytes(58, 42, 85);

// Without a graphics device (logic-only tests) there is nothing to load a picture into.
std::shared_ptr<Engine::Sprite> Art(const std::string& path, float border = 0) {
    if (!Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    auto sprite = Engine::Sprite::Load(path);
    if (sprite && border > 0) sprite->border = {border, border, border, border};
    return sprite;
}

std::shared_ptr<Engine::Sprite> OwnArt(const std::string& file, float border = 0) {
    return Art("art/snaplist/" + file, border);
}

using HudBuild::Box;
using HudBuild::Child;
using HudBuild::Pressable;
using HudBuild::SetArt;
using HudBuild::Stretch;

// A small round button with an icon, at a corner of its parent.
Engine::Button* RoundButton(const char* name, GameObject& parent, Vec2 anchor, Vec2 offset, float size,
                            std::shared_ptr<Engine::Sprite> face, std::shared_ptr<Engine::Sprite> icon,
                            Engine::Image** iconImage = nullptr) {
    GameObject* go = Child(name, parent);
    Box(*go, anchor, {0.5f, 0.5f}, offset, {size, size});
    Engine::Image* background = SetArt(*go, std::move(face));
    if (icon) {
        GameObject* glyph = Child("Icon", *go);
        Stretch(*glyph, {size * 0.18f, size * 0.18f}, {-size * 0.18f, -size * 0.18f});
        Engine::Image* image = SetArt(*glyph, std::move(icon));
        image->SetRaycastTarget(false);
        if (iconImage) *iconImage = image;
    }
    return Pressable(*go, background);
}

Engine::Text* Label(GameObject& go, int size, Color color, TextAnchor alignment) {
    auto* text = go.AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetWrap(true);
    text->SetRaycastTarget(false);
    return text;
}

// The picture of a card and its second picture in the same place, over a light backing (the
// pictures have a clear background).
void Pictures(PhotoSetElementView& view, GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position, float side) {
    GameObject* backing = Child("Picture", parent);
    Box(*backing, anchor, pivot, position, {side, side});
    SetArt(*backing, OwnArt("photo_backing.svg", 20), true)->SetRaycastTarget(false);
    const float inset = side * 0.04f;
    for (const bool first : {true, false}) {
        GameObject* go = Child(first ? "Thumbnail" : "ThumbnailUnmasked", *backing);
        Stretch(*go, {inset, inset}, {-inset, -inset});
        auto* raw = go->AddComponent<Engine::RawImage>();
        raw->SetRaycastTarget(false);
        (first ? view.image : view.imageUnmasked) = raw;
        if (!first) go->SetActive(false);
    }
}

GameObject* CompletedMark(GameObject& parent, Vec2 anchor, Vec2 position, float size) {
    GameObject* mark = Child("Completed", parent);
    Box(*mark, anchor, {0.5f, 0.5f}, position, {size, size});
    SetArt(*mark, OwnArt("completed_mark.svg"))->SetRaycastTarget(false);
    mark->SetActive(false);
    return mark;
}

void RegisterCard() {
    auto& resources = Engine::Resources::Current();
    if (!resources.IsRegistered(PhotoSetsListTemplates::kCardResourcePath))
        resources.Register(PhotoSetsListTemplates::kCardResourcePath, &PhotoSetsListTemplates::BuildCard);
}

}  // namespace

void PhotoSetsListTemplates::BuildCard(GameObject& root) {
    root.SetName("SnapCard");
    Box(root, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize);
    auto* layout = root.AddComponent<Engine::LayoutElement>();
    layout->preferredWidth = kCardSize.x;
    layout->preferredHeight = kCardSize.y;
    Engine::Image* background = SetArt(root, OwnArt("card.svg", 24), true);
    // The card's own button, the first on it: the list opens the big preview through it.
    Pressable(root, background);
    auto* view = root.AddComponent<PhotoSetElementView>();
    view->imageBackground = background;
    Pictures(*view, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize.x - 16);
    view->onCompletedView = CompletedMark(root, {1, 1}, {-8, -8}, 38);
    // Only the level editor shows it (the view decides when it wakes).
    view->deleteButton = RoundButton("Delete", root, {0, 1}, {8, -8}, 34, OwnArt("delete_button.svg"), nullptr);
    view->canvasGroup = root.AddComponent<Engine::CanvasGroup>();
}

PhotoSetElementView* PhotoSetsListTemplates::BuildBigCard(GameObject& root) {
    // Asleep while built: the view reads its parts when it wakes.
    const bool wasActive = root.activeSelf();
    root.SetActive(false);
    const Vec2 size = kBigCardSize;
    Box(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Engine::Image* background = SetArt(root, OwnArt("big_card.svg", 48), true);
    // The card catches fingers, so that a press on it never reaches the items behind it.
    root.AddComponent<BlockGrabberUIElement>();
    background->SetRaycastTarget(true);
    auto* view = root.AddComponent<PhotoSetElementView>();
    view->imageBackground = background;
    view->canvasGroup = root.AddComponent<Engine::CanvasGroup>();

    Pictures(*view, root, {0.5f, 1}, {0.5f, 1}, {0, -kBigCardPadding}, kPictureSide);
    view->onCompletedView = CompletedMark(root, {0, 1}, {kBigCardPadding + 18, -kBigCardPadding - 18}, 76);

    const float belowPicture = kBigCardPadding + kPictureSide;
    GameObject* plate = Child("Description", root);
    Box(*plate, {0.5f, 1}, {0.5f, 1}, {0, -belowPicture - 8}, {size.x - 2 * kBigCardPadding, kDescriptionHeight});
    SetArt(*plate, OwnArt("description_plate.svg", 20), true)->SetRaycastTarget(false);
    GameObject* text = Child("Text", *plate);
    Stretch(*text, {12, 4}, {-12, -4});
    view->description = Label(*text, 22, kInk, TextAnchor::MiddleCenter);
    view->descriptionHolder = plate;

    // The level editor's field in the same place.
    GameObject* inputBox = Child("DescriptionInput", root);
    Box(*inputBox, {0.5f, 1}, {0.5f, 1}, {0, -belowPicture - 8}, {size.x - 2 * kBigCardPadding, kDescriptionHeight});
    Engine::Image* fieldImage = SetArt(*inputBox, OwnArt("description_plate.svg", 20), true);
    auto* field = inputBox->AddComponent<Engine::InputField>();
    field->targetGraphic = fieldImage;
    GameObject* fieldText = Child("Text", *inputBox);
    Stretch(*fieldText, {12, 4}, {-12, -4});
    field->textComponent = Label(*fieldText, 22, kInk, TextAnchor::MiddleLeft);
    view->descriptionInput = field;
    view->descriptionInputHolder = inputBox;
    inputBox->SetActive(false);

    // The switch between the two pictures and the hint sit on the picture's lower corners.
    const float cornerY = -kBigCardPadding - kPictureSide + kSmallButton * 0.5f + 6;
    const float cornerX = (size.x - kPictureSide) * 0.5f + kSmallButton * 0.5f + 6;
    Engine::Image* switchIcon = nullptr;
    view->toggleImagesButton = RoundButton("ToggleImages", root, {0, 1}, {cornerX, cornerY}, kSmallButton,
                                           OwnArt("round_button.svg"), OwnArt("switch_first.svg"), &switchIcon);
    view->toggleImage = switchIcon;
    view->toggleImageEnabledSprite = OwnArt("switch_first.svg");
    view->toggleImageDisabledSprite = OwnArt("switch_second.svg");
    view->hintButton = RoundButton("Hint", root, {1, 1}, {-cornerX, cornerY}, kSmallButton, OwnArt("round_button.svg"),
                                   OwnArt("hint_icon.svg"));

    Engine::Button* close =
        RoundButton("Close", root, {1, 1}, {-12, -12}, 58, OwnArt("close_button.svg"), nullptr);
    view->closeButtonObject = &close->gameObject();
    close->gameObject().SetActive(false);
    root.SetActive(wasActive);
    return view;
}

PhotoSetsListTemplates::Panel PhotoSetsListTemplates::AddTo() {
    RegisterCard();
    auto& resources = Engine::Resources::Current();

    Panel panel;
    GameObject* root = HudBuild::PanelRoot("SnapsPanel", kSortingOrder);
    panel.root = root;

    GameObject* band = Child("Band", *root);
    Box(*band, {0, 1}, {0, 1}, {kLeftMargin, -kTopMargin}, {kButtonSize + kOpenStripWidth, kButtonSize});

    GameObject* strip = Child("Strip", *band);
    Engine::RectTransform* stripRect =
        Box(*strip, {0, 0.5f}, {0, 0.5f}, {kButtonSize * 0.5f, 0}, {kOpenStripWidth, kStripHeight});
    SetArt(*strip, Art("art/hiddenlist/strip.svg", 40), true)->SetRaycastTarget(false);

    GameObject* viewport = Child("Viewport", *strip);
    Stretch(*viewport, {kContentLeft, 0}, {-kContentRight, 0});
    auto* contentGroup = viewport->AddComponent<Engine::CanvasGroup>();
    GameObject* content = Child("Content", *viewport);
    auto* contentRect = content->AddComponent<Engine::RectTransform>();
    contentRect->SetAnchors({0, 0}, {1, 1});
    contentRect->SetPivot({0, 0.5f});
    auto* row = content->AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = kCardSpacing;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    auto* listView = content->AddComponent<Quellis::UI::ListView::BasicListView>();
    listView->layoutGroup = row;
    if (GameObject* card = resources.Load(kCardResourcePath)) listView->elementTemplate = card->GetComponent<PhotoSetElementView>();

    // Drawn over the strip's left end, which it covers.
    GameObject* toggle = Child("Toggle", *band);
    Box(*toggle, {0, 0.5f}, {0.5f, 0.5f}, {kButtonSize * 0.5f, 0}, {kButtonSize, kButtonSize});
    Engine::Image* round = SetArt(*toggle, Art("art/hiddenlist/toggle_round.svg"));
    round->SetColor(kButtonColor);
    GameObject* face = Child("Face", *toggle);
    Box(*face, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {kButtonSize - 28, kButtonSize - 28});
    Engine::Image* faceImage = SetArt(*face, Art("art/hiddenlist/toggle_face.svg"));
    faceImage->SetRaycastTarget(false);
    GameObject* icon = Child("Icon", *toggle);
    Box(*icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {kButtonSize - 44, kButtonSize - 44});
    SetArt(*icon, OwnArt("toggle_icon.svg"))->SetRaycastTarget(false);
    Engine::Button* toggleButton = Pressable(*toggle, round);

    auto* animation = root->AddComponent<PhotoSetCatalogueAnimation>();
    animation->isOpenByDefault = true;
    animation->windowRectTransform = stripRect;
    animation->closedSize = {0, kStripHeight};
    animation->scrollElementsCanvasGroup = contentGroup;
    animation->scrollContentLayourGroup = row;
    toggleButton->onClick.Subscribe(*animation, [animation] { animation->Toggle(); });
    panel.animation = animation;

    // The big preview, on a canvas in front of the main camera so that viewport points place it.
    GameObject* previewRoot = GameObject::Create("SnapPreview");
    previewRoot->SetActive(false);
    panel.previewRoot = previewRoot;
    Stretch(*previewRoot);
    auto* previewCanvas = previewRoot->AddComponent<Engine::Canvas>();
    previewCanvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceCamera);
    // Its camera is the main camera, given to it when the list starts (see the list).
    previewCanvas->SetPlaneDistance(PhotoSetsListController::kPreviewDepth);
    previewCanvas->SetSortingLayerName("UI");
    previewCanvas->SetSortingOrder(kPreviewSortingOrder);
    auto* previewScaler = previewRoot->AddComponent<Engine::CanvasScaler>();
    previewScaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    previewScaler->SetReferenceResolution({1280, 720});
    previewScaler->SetMatchWidthOrHeight(0.5f);
    GameObject* preview = Child("Preview", *previewRoot);
    PhotoSetElementView* previewView = BuildBigCard(*preview);
    preview->SetActive(false);

    auto* list = root->AddComponent<PhotoSetsListController>();
    list->listView = listView;
    list->photoSetPreviewTransform = preview;
    list->photoSetViewData = previewView;
    panel.list = list;
    if (GameObject* closeObject = previewView->CloseButtonObject()) {
        closeObject->SetActive(true);
        if (auto* close = closeObject->GetComponent<Engine::Button>())
            close->onClick.Subscribe(*list, [list] { list->ClosePhotoSetPreviewIfOpen(); });
    }

    // Everything is wired: the panel's components wake now.
    previewRoot->SetActive(true);
    root->SetActive(true);
    return panel;
}

}  // namespace Game::UI::PhotoSets
