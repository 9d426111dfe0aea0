/*
 * Builds in code the object trees that modal windows and their buttons are copied from.
 * RegisterModalWindowTemplates files one builder per window class and per button look with the
 * resources; ModalWindow::Create and AddButton later load them by the same paths and instantiate
 * copies. Each window builder starts with WindowRoot, adds a child named "Popup" for the panel,
 * and stores the parts in the window component's fields. Those fields are how the base class
 * reaches its texts, buttons and backdrop, so a part left unassigned is simply not used by it.
 */
#include "core/modals/ModalWindowTemplates.h"

#include <memory>
#include <string>

#include "core/modals/BasicTutorialModalWindow.h"
#include "core/modals/DropdownModalWindow.h"
#include "core/modals/InputModalWindow.h"
#include "core/modals/LoadingModalWindow.h"
#include "core/audio/OnClickAudioPlayer.h"
#include "core/modals/ModalButtonType.h"
#include "core/modals/ModalWindowAnimation.h"
#include "core/modals/ModalWindowButton.h"
#include "core/modals/SimpleModalWindow.h"
#include "core/modals/SimpleToastModalWindow.h"
#include "core/modals/RatingModalWindow.h"
#include "core/modals/ToastModalWindow.h"
#include "core/widgets/RateUIElement.h"
#include "core/widgets/RatingInput.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/AnimatedUiProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vec2;

constexpr Color kInk = Color::FromBytes(58, 42, 85);
constexpr int kWindowOrder = 500;
constexpr int kToastOrder = 600;  // notices stay readable over an open window

// Without a graphics device (logic-only tests) there is nothing to load a picture into.
std::shared_ptr<Engine::Sprite> Art(const char* file, float border = 0) {
    // A null sprite is a normal result here, so callers have to cope with one.
    if (!Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    auto sprite = Engine::Sprite::Load(std::string("art/modals/") + file);
    if (sprite && border > 0) sprite->border = {border, border, border, border};
    return sprite;
}

// The image component is added even when no picture could be had, so callers can chain on the
// result or use it as a target graphic. A border above 0 also switches the image to sliced
// drawing, which keeps the corners unstretched when the box is larger than the picture.
Engine::Image* SetArt(GameObject& on, const char* file, float border = 0) {
    auto* image = on.AddComponent<Engine::Image>();
    if (auto sprite = Art(file, border)) {
        if (border > 0) image->SetType(Engine::Image::Type::Sliced);
        image->SetSprite(std::move(sprite));
    }
    return image;
}

// A child of fixed size. The position is an offset from the parent's centre unless the caller
// changes the anchors afterwards, as the toasts do.
GameObject* Box(const char* name, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* Stretch(const char* name, GameObject& parent) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    auto* rt = go->AddComponent<Engine::RectTransform>();
    // Anchors on opposite corners with zero offsets make the child fill its parent and follow its
    // size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return go;
}

Engine::Text* Label(GameObject& go, int size, Color color, TextAnchor alignment, bool bold) {
    auto* text = go.AddComponent<Engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(alignment);
    text->SetBold(bold);
    // Text never takes the pointer, so a press on a caption reaches the button or field
    // underneath, and OnAccept's raycast finds the button's own object.
    text->SetRaycastTarget(false);
    return text;
}

// The root every window shares: its own canvas over the screen, hidden until shown, and the
// animator that shows and hides it.
template <class W>
W* WindowRoot(GameObject& root, int order) {
    auto* rt = root.AddComponent<Engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(order);
    auto* scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The sizes and positions in the builders are in units of this 1280 x 720 screen, not in
    // pixels.
    scaler->SetReferenceResolution({1280, 720});
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* group = root.AddComponent<Engine::CanvasGroup>();
    // These three match a Visible of false. The animator's Hidden state keys nothing, so without
    // them a window that was created but not yet shown would be seen and would take the pointer.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* animator = root.AddComponent<Engine::Animator>();
    animator->SetController(ModalWindowAnimation::Controller());
    W* window = root.AddComponent<W>();
    // Visible and SetVisible go through these two references. Without the animator the window
    // would fall back to its own flag and play no show or hide; without the group it would not
    // start taking the pointer when shown.
    window->animator = animator;
    window->canvasGroup = group;
    return window;
}

// An empty row for the buttons, laid out side by side from the centre.
GameObject* ButtonsRow(GameObject& parent, Vec2 position, Vec2 size) {
    GameObject* row = Box("Buttons", parent, position, size);
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 24;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The row sizes the buttons from their layout elements, without stretching them to fill it.
    // Two buttons at their preferred 220 with the 24 gap take 464 of a 660 row; three would want
    // 708, but at their minimum of 160 need only 528.
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = true;
    return row;
}

// Covers the whole screen under the panel. It dismisses the window only if the caller adds a
// button to it and stores that as the window's backgroundButton.
GameObject* Dim(GameObject& root) {
    GameObject* dim = Stretch("Background", root);
    SetArt(*dim, "dim.svg");
    return dim;
}

// Panel with a header ribbon on its top edge and a body; returns the panel.
template <class W>
GameObject* HeaderedPanel(W& window, GameObject& root, Vec2 size, float bodyHeight, float bodyY) {
    // The name must stay equal to ModalWindowAnimation::kPanelPath and the panel a direct child of
    // the root, because the show and hide clips find it by that path to scale it.
    GameObject* popup = Box("Popup", root, {0, 0}, size);
    SetArt(*popup, "panel.svg", 40);
    // OnAccept compares pointer hits with this object: while the pointer is on the panel, the
    // gamepad's accept presses nothing.
    window.popupBackground = popup;

    // Half the panel's height puts the ribbon's centre on the top edge. For a panel 440 high that
    // is y 220, so the 80 high ribbon reaches from 180 to 260.
    GameObject* ribbon = Box("Header", *popup, {0, size.y * 0.5f}, {480, 80});
    SetArt(*ribbon, "header.svg", 28)->SetRaycastTarget(false);
    GameObject* header = Box("HeaderText", *ribbon, {0, 2}, {440, 70});
    window.headerText = Label(*header, 34, Color::White(), TextAnchor::MiddleCenter, true);

    // Leaves 40 free on each side: a 720 wide panel gets a 640 wide body.
    GameObject* body = Box("Body", *popup, {0, bodyY}, {size.x - 80, bodyHeight});
    window.bodyText = Label(*body, 28, kInk, TextAnchor::MiddleCenter, false);
    return popup;
}

void BuildSimple(GameObject& root) {
    auto* window = WindowRoot<SimpleModalWindow>(root, kWindowOrder);
    GameObject* dim = Dim(root);
    // The base Awake subscribes UI_IgnorePopup to this button, and SetIgnorable turns its
    // interactable flag on and off.
    window->backgroundButton = dim->AddComponent<Engine::Button>();

    // Measured from the panel's centre, the body covers y -60 to 140 and the button row below it
    // -190 to -110, inside edges at -220 and 220. Changing one height means checking the others.
    GameObject* popup = HeaderedPanel(*window, root, {720, 440}, 200, 40);
    window->buttonsRoot = ButtonsRow(*popup, {0, -150}, {660, 80});

    // Centred 20 in from the panel's top right corner, so the 72 wide box sticks out by 16 on both
    // sides and stays clear of the ribbon, which ends at x 240.
    GameObject* close = Box("Close", *popup, {340, 200}, {72, 72});
    auto* closeImage = SetArt(*close, "close.svg");
    auto* closeButton = close->AddComponent<Engine::Button>();
    close->AddComponent<Game::Audio::OnClickAudioPlayer>();
    closeButton->targetGraphic = closeImage;
    window->closeButton = closeButton;

    // Hangs from the root rather than the panel, so the panel's pop does not move it. At x -470 it
    // lies left of the panel, whose edge is at -360.
    window->mentorPoint = Box("MentorPoint", root, {-470, -160}, {10, 10});
}

void BuildToast(GameObject& root) {
    auto* window = WindowRoot<ToastModalWindow>(root, kToastOrder);
    // Keeps the base OnBeforeShow from adding its default OK.
    window->disableAllButtons = true;
    GameObject* popup = Box("Popup", root, {0, 0}, {720, 180});
    auto* popupRect = popup->GetComponent<Engine::RectTransform>();
    // Hangs the toast from the middle of the screen's top edge. Its centre 130 below the edge and
    // a half height of 90 leave a margin of 40.
    popupRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    popupRect->SetAnchoredPosition({0, -130});
    SetArt(*popup, "panel.svg", 40);
    window->popupBackground = popup;

    GameObject* icon = Box("Icon", *popup, {-280, 0}, {104, 104});
    // The image gets no sprite here; the window holds the three pictures it can show, each null
    // when there is no graphics device.
    window->iconImage = icon->AddComponent<Engine::Image>();
    window->positiveSprite = Art("icon_positive.svg");
    window->negativeSprite = Art("icon_negative.svg");
    window->warningSprite = Art("icon_warning.svg");

    // The icon ends at x -228 and the texts start at -210, so a wider icon needs the header and
    // the body moved together.
    GameObject* header = Box("HeaderText", *popup, {60, 40}, {540, 50});
    window->headerText = Label(*header, 32, kInk, TextAnchor::MiddleLeft, true);
    GameObject* body = Box("Body", *popup, {60, -28}, {540, 80});
    window->bodyText = Label(*body, 24, kInk, TextAnchor::UpperLeft, false);
    // No buttons, yet a row so that a back press can dismiss the toast.
    window->buttonsRoot = Box("Buttons", *popup, {0, 0}, {10, 10});
}

void BuildSimpleToast(GameObject& root) {
    auto* window = WindowRoot<SimpleToastModalWindow>(root, kToastOrder);
    window->disableAllButtons = true;
    GameObject* popup = Box("Popup", root, {0, 0}, {640, 160});
    auto* popupRect = popup->GetComponent<Engine::RectTransform>();
    popupRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    // The same margin of 40 as the other toast: 120 less half of the 160 height.
    popupRect->SetAnchoredPosition({0, -120});
    SetArt(*popup, "panel.svg", 40);
    window->popupBackground = popup;

    GameObject* header = Box("HeaderText", *popup, {0, 36}, {580, 50});
    window->headerText = Label(*header, 32, kInk, TextAnchor::MiddleCenter, true);
    GameObject* body = Box("Body", *popup, {0, -24}, {580, 70});
    window->bodyText = Label(*body, 24, kInk, TextAnchor::UpperCenter, false);
    // ReadyForAction wants a shown buttonsRoot, so this empty box is what lets a back press
    // through. Having no child, it also fails the base OnTap's test for exactly one.
    window->buttonsRoot = Box("Buttons", *popup, {0, 0}, {10, 10});
}

void BuildLoading(GameObject& root) {
    auto* window = WindowRoot<LoadingModalWindow>(root, kWindowOrder);
    window->disableAllButtons = true;
    Dim(root);  // blocks the screen below, dismisses nothing
    // The body ends at y -5 and the spinner starts at -36, which leaves the two apart.
    GameObject* popup = HeaderedPanel(*window, root, {600, 320}, 90, 40);
    GameObject* spinner = Box("Spinner", *popup, {0, -80}, {88, 88});
    SetArt(*spinner, "loading.svg")->SetRaycastTarget(false);
    // With this box shown, OnBackPressed gets as far as ConsumeBack, and then closes the window
    // only if it is ignorable.
    window->buttonsRoot = Box("Buttons", *popup, {0, -80}, {10, 10});
}

// A prompt's own button (not a window button), in a window button's look.
Engine::Button* PromptButton(GameObject& row, const char* name, const char* art, const char* label) {
    // Size, border and layout figures repeat those of BuildButton, so that both kinds look alike
    // when they share a row. Change them together.
    GameObject* go = Box(name, row, {0, 0}, {220, 76});
    auto* image = SetArt(*go, art, 26);
    auto* layout = go->AddComponent<Engine::LayoutElement>();
    layout->minWidth = 160;
    layout->preferredWidth = 220;
    layout->preferredHeight = 76;
    auto* button = go->AddComponent<Engine::Button>();
    go->AddComponent<Game::Audio::OnClickAudioPlayer>();
    button->targetGraphic = image;
    GameObject* text = Stretch("Label", *go);
    Label(*text, 28, Color::White(), TextAnchor::MiddleCenter, true)->SetText(label);
    return button;
}

// The prompts share the simple window's frame: dim, panel, header, body, row of buttons.
template <class W>
GameObject* PromptFrame(W& window, GameObject& root) {
    GameObject* dim = Dim(root);
    window.backgroundButton = dim->AddComponent<Engine::Button>();
    // The body sits high, at y 75 to 165, and the button row low, at -200 to -120. The band
    // between them is free for the control each prompt adds to the returned panel.
    GameObject* popup = HeaderedPanel(window, root, {720, 460}, 90, 120);
    window.buttonsRoot = ButtonsRow(*popup, {0, -160}, {660, 80});
    GameObject* close = Box("Close", *popup, {340, 210}, {72, 72});
    auto* closeButton = close->AddComponent<Engine::Button>();
    close->AddComponent<Game::Audio::OnClickAudioPlayer>();
    closeButton->targetGraphic = SetArt(*close, "close.svg");
    window.closeButton = closeButton;
    return popup;
}

void BuildInput(GameObject& root) {
    auto* window = WindowRoot<InputModalWindow>(root, kWindowOrder);
    // Must come before the prompt buttons below, which are put into the buttonsRoot it assigns.
    GameObject* popup = PromptFrame(*window, root);
    GameObject* fieldBox = Box("Entry", *popup, {0, -30}, {560, 76});
    auto* fieldImage = SetArt(*fieldBox, "field.svg", 24);
    auto* field = fieldBox->AddComponent<Engine::InputField>();
    field->targetGraphic = fieldImage;
    // The typed text and the placeholder have the same box, 20 in from each end of the field, so
    // one takes the other's place without a jump.
    GameObject* text = Box("Text", *fieldBox, {0, 0}, {520, 60});
    field->textComponent = Label(*text, 28, kInk, TextAnchor::MiddleLeft, false);
    GameObject* placeholder = Box("Placeholder", *fieldBox, {0, 0}, {520, 60});
    field->placeholder = Label(*placeholder, 28, Color::FromBytes(160, 150, 180), TextAnchor::MiddleLeft, false);
    window->inputField = field;
    // Made before OK, so it comes first in the row. Buttons added later through AddButton join the
    // same row after these two.
    window->cancelButton = PromptButton(*window->buttonsRoot, "Cancel", "button_danger.svg", "Cancel");
    window->okButton = PromptButton(*window->buttonsRoot, "OK", "button_normal.svg", "OK");
}

void BuildDropdown(GameObject& root) {
    auto* window = WindowRoot<DropdownModalWindow>(root, kWindowOrder);
    window->disableAllButtons = true;  // its OK is its own
    GameObject* popup = PromptFrame(*window, root);
    GameObject* box = Box("Dropdown", *popup, {0, -30}, {520, 76});
    auto* image = SetArt(*box, "field.svg", 24);
    auto* dropdown = box->AddComponent<Engine::Dropdown>();
    dropdown->targetGraphic = image;
    // Narrower than the box by 20 at each end, like the text of the input prompt.
    GameObject* caption = Box("Caption", *box, {0, 0}, {480, 60});
    dropdown->captionText = Label(*caption, 28, kInk, TextAnchor::MiddleLeft, false);
    window->dropdown = dropdown;
    window->okButton = PromptButton(*window->buttonsRoot, "OK", "button_normal.svg", "OK");
}

void BuildRating(GameObject& root) {
    auto* window = WindowRoot<RatingModalWindow>(root, kWindowOrder);
    window->disableAllButtons = true;  // its OK is its own
    GameObject* popup = PromptFrame(*window, root);
    GameObject* row = Box("Stars", *popup, {0, -30}, {520, 96});
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The stars keep their own 88 x 88, as the row only places them. Five with gaps of 8 take 472
    // of its 520 width; six would take 568, so a larger maxRate needs a wider row or smaller
    // stars.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* rating = row->AddComponent<RatingInput>();
    rating->elementParent = row;
    // Loaded once and shared by all the stars' elements.
    const auto full = Art("star_full.svg");
    const auto empty = Art("star_empty.svg");
    // The count comes from the component itself, and the elements are stored in the order they
    // stand in the row.
    for (int i = 0; i < rating->maxRate; ++i) {
        GameObject* star = Box("Star", *row, {0, 0}, {88, 88});
        auto* back = SetArt(*star, "star_empty.svg");
        auto* button = star->AddComponent<Engine::Button>();
        button->targetGraphic = back;
        // Lies over the empty star that forms the back. A horizontal fill can show part of a star,
        // and with its raycast off the press goes to the star's button.
        GameObject* fillObject = Stretch("Fill", *star);
        auto* fill = fillObject->AddComponent<Engine::Image>();
        fill->SetType(Engine::Image::Type::Filled);
        fill->SetFillMethod(Engine::Image::FillMethod::Horizontal);
        fill->SetRaycastTarget(false);
        auto* element = star->AddComponent<RateUIElement>();
        element->selectedSprite = full;
        element->unselectedSprite = empty;
        element->image = fill;
        element->button = button;
        rating->cachedElements.emplace_back(element);
    }
    window->ratingInput = rating;
    window->okButton = PromptButton(*window->buttonsRoot, "OK", "button_normal.svg", "OK");
}

void BuildTutorial(GameObject& root) {
    auto* window = WindowRoot<BasicTutorialModalWindow>(root, kWindowOrder);
    // Stops touches from reaching what lies below; off unless asked for.
    GameObject* block = Stretch("Block", root);
    // Fully transparent, but still an image for the pointer to hit, which is what stops the touch.
    block->AddComponent<Engine::Image>()->SetColor(Color::Clear());
    block->SetActive(false);
    window->blockBackground = block;

    GameObject* dark = Dim(root);
    dark->SetName("Dark");
    window->darkBackground = dark;
    // Stored as maskButton and not as backgroundButton, so the base class neither subscribes its
    // ignore handler to it nor changes it in SetIgnorable.
    window->maskButton = dark->AddComponent<Engine::Button>();

    GameObject* hole = Box("Hole", root, {0, 0}, {160, 160});
    auto* holeImage = SetArt(*hole, "hole.svg");
    // The hole's picture itself does not catch the pointer.
    holeImage->SetRaycastTarget(false);
    auto* unmask = hole->AddComponent<UnmaskableController>();
    unmask->unmaskRect = hole->GetComponent<Engine::RectTransform>();
    unmask->image = holeImage;
    window->unmaskableController = unmask;

    // Sits in the lower part of the screen: centred at -220 and 260 high, it ends at -350, 10
    // above the bottom of the reference screen. Inside it the header, body and row follow each
    // other with gaps of 2 and 7, so none can grow without moving the rest.
    GameObject* popup = Box("Popup", root, {0, -220}, {560, 260});
    SetArt(*popup, "panel.svg", 40);
    window->popupBackground = popup;
    window->popupRectTransform = popup->GetComponent<Engine::RectTransform>();
    GameObject* header = Box("HeaderText", *popup, {0, 82}, {500, 50});
    window->headerText = Label(*header, 30, kInk, TextAnchor::MiddleCenter, true);
    GameObject* body = Box("Body", *popup, {0, 10}, {500, 90});
    window->bodyText = Label(*body, 24, kInk, TextAnchor::MiddleCenter, false);
    GameObject* row = ButtonsRow(*popup, {0, -80}, {500, 76});
    window->buttonsRoot = row;
    window->buttonsLayoutGroup = row->GetComponent<Engine::HorizontalLayoutGroup>();
}

void BuildButton(GameObject& root, const char* art) {
    auto* rt = root.AddComponent<Engine::RectTransform>();
    rt->SetSizeDelta({220, 76});
    auto* image = SetArt(root, art, 26);
    auto* layout = root.AddComponent<Engine::LayoutElement>();
    layout->minWidth = 160;
    layout->preferredWidth = 220;
    layout->preferredHeight = 76;
    auto* button = root.AddComponent<Engine::Button>();
    root.AddComponent<Game::Audio::OnClickAudioPlayer>();
    button->targetGraphic = image;
    // AddButton looks for this component on the root of the copy; without it the copy is logged as
    // an error and destroyed.
    auto* windowButton = root.AddComponent<ModalWindowButton>();
    windowButton->button = button;
    // The image is on the root, so the root is what a pointer raycast reports, and OnAccept
    // compares its hits with this object.
    windowButton->raycastTargetObject = &root;
    GameObject* label = Stretch("Label", root);
    // Left without text here: ModalWindowButton::Init sets the label, or the tick mark when it is
    // given none.
    windowButton->text = Label(*label, 28, Color::White(), TextAnchor::MiddleCenter, true);
}

}  // namespace

// Has to run before the first window is created, since Create returns null when its path cannot be
// loaded.
void RegisterModalWindowTemplates() {
    Engine::RegisterAnimatedUiProperties();  // the show and hide key the canvas group's alpha
    auto& resources = Engine::Resources::Current();
    const std::string folder = kModalWindowsResourceFolder;
    // The key is the folder plus kTypeName, exactly as Create composes it. A new window class
    // needs its own entry here.
    resources.Register(folder + SimpleModalWindow::kTypeName, BuildSimple);
    resources.Register(folder + ToastModalWindow::kTypeName, BuildToast);
    resources.Register(folder + SimpleToastModalWindow::kTypeName, BuildSimpleToast);
    resources.Register(folder + LoadingModalWindow::kTypeName, BuildLoading);
    resources.Register(folder + InputModalWindow::kTypeName, BuildInput);
    resources.Register(folder + DropdownModalWindow::kTypeName, BuildDropdown);
    resources.Register(folder + RatingModalWindow::kTypeName, BuildRating);
    resources.Register(folder + BasicTutorialModalWindow::kTypeName, BuildTutorial);
    // Lists each look of the enumeration. One without an entry would have no template, and
    // AddButton would return without adding a button.
    const struct {
        ModalButtonType type;
        const char* art;
    } looks[] = {{ModalButtonType::Normal, "button_normal.svg"},
                 {ModalButtonType::Danger, "button_danger.svg"},
                 {ModalButtonType::Success, "button_success.svg"},
                 {ModalButtonType::Warning, "button_warning.svg"}};
    for (const auto& look : looks) {
        // The pointer is copied into the closure. It points to a string literal, so it stays valid
        // after this table is gone, which a reference to look would not.
        const char* art = look.art;
        resources.Register(ModalButtonResourcePath(look.type), [art](GameObject& root) { BuildButton(root, art); });
    }
}

}  // namespace Game
