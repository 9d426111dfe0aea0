/*
 * Assembles the pointer's objects in code and loads their art. Build makes the world cursor first,
 * hands it to an input service if one is found below the global object, and then adds the overlay
 * view, which does not depend on that cursor. The sprites pass through Load, which gives each
 * caller its own copy to adjust. Without a graphics device the same objects are built with null
 * sprites.
 */
#include "world/cursor/CursorTemplates.h"

#include <string>
#include <utility>

#include "core/input/InputController.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "world/cursor/CursorController.h"
#include "world/cursor/CursorMask.h"
#include "world/cursor/CursorView.h"

namespace Game::CursorTemplates {

namespace {

struct Picture {
    CursorViewType type;
    const char* file;
    Engine::Vec2 hotSpot;  // in the picture's 64x64 pixels, y down as drawn
};

// The arrow's tip, and the middle of each hand's palm.
constexpr Picture kPictures[] = {
    {CursorViewType::Pointing, "cursor_pointing.svg", {9, 6}},
    {CursorViewType::GrabOpen, "cursor_grab_open.svg", {32, 36}},
    {CursorViewType::GrabClose, "cursor_grab_close.svg", {32, 36}},
};
// Divides the hot spots into fractions, so it has to match the pixel space they are written in;
// the size on screen is set separately by kPictureSize.
constexpr float kPictureSide = 64;

// Returns a copy because the callers change pivot or pixelsPerUnit, and writing those to the
// loaded sprite would alter it for everyone else sharing it. The result is null without a device
// or when loading fails.
std::shared_ptr<Engine::Sprite> Load(const std::string& file) {
    if (!Engine::Gfx::GraphicsDevice::Current()) return nullptr;
    const std::shared_ptr<Engine::Sprite> shared = Engine::Sprite::Load("art/cursors/" + file);
    return shared ? std::make_shared<Engine::Sprite>(*shared) : nullptr;
}

Engine::RectTransform* AddRect(Engine::GameObject& on, Engine::Vec2 anchorMin, Engine::Vec2 anchorMax,
                               Engine::Vec2 size) {
    auto* rect = on.AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

}  // namespace

std::vector<CursorViewData> DefaultPictures() {
    std::vector<CursorViewData> pictures;
    for (const Picture& p : kPictures) {
        std::shared_ptr<Engine::Sprite> sprite = Load(p.file);
        // The hot spot counts y downwards and the pivot upwards, hence the flip. The arrow's {9,
        // 6} becomes {0.140625, 0.90625}, near the top left; the hands' {32, 36} becomes {0.5,
        // 0.4375}.
        if (sprite) sprite->pivot = {p.hotSpot.x / kPictureSide, 1 - p.hotSpot.y / kPictureSide};
        // The entry is added even when the sprite is null, so each type keeps its place in the
        // list and CursorView::Set hides the image for it.
        pictures.push_back({p.type, std::move(sprite)});
    }
    return pictures;
}

std::shared_ptr<Engine::Sprite> DefaultMaskSprite() {
    std::shared_ptr<Engine::Sprite> sprite = Load("cursor_mask.svg");
    // At 64 pixels per unit, a picture 128 pixels wide covers 2 world units.
    if (sprite) sprite->pixelsPerUnit = kMaskPixelsPerUnit;
    return sprite;
}

CursorView* BuildView(Engine::GameObject& parent, std::vector<CursorViewData> pictures) {
    Engine::GameObject* root = Engine::GameObject::Create("CursorView", &parent.transform());
    AddRect(*root, {0, 0}, {1, 1}, {0, 0});
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kCanvasSortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetMatchWidthOrHeight(0.5f);
    // The picture sits under the pointer: it must never catch the pointer itself.
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);

    // CursorView sits on this object and moves it to the pointer, while the picture is a child
    // held at anchored position zero. The hot spot can then be placed through the child's pivot
    // alone, without touching the pointer position.
    Engine::GameObject* pointer = Engine::GameObject::Create("Pointer", &root->transform());
    AddRect(*pointer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    Engine::GameObject* pictureObject = Engine::GameObject::Create("Picture", &pointer->transform());
    AddRect(*pictureObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPictureSize, kPictureSize});
    auto* picture = pictureObject->AddComponent<Engine::Image>();
    picture->SetRaycastTarget(false);
    picture->SetPreserveAspect(true);

    auto* view = pointer->AddComponent<CursorView>();
    // CursorView::Awake builds its lookup from cursorViewData and switches the canvas, so these
    // fields have to be filled before it runs.
    view->canvas = canvas;
    view->canvasGroup = group;
    view->image = picture;
    view->cursorViewData = std::move(pictures);
    return view;
}

CursorController* BuildWorldCursor(Engine::GameObject& parent, std::shared_ptr<Engine::Sprite> maskSprite) {
    Engine::GameObject* object = Engine::GameObject::Create("CursorController", &parent.transform());
    auto* cursor = object->AddComponent<CursorController>();
    Engine::GameObject* maskObject = Engine::GameObject::Create("CursorMask", &object->transform());
    maskObject->AddComponent<Engine::SpriteMask>()->SetSprite(std::move(maskSprite));
    maskObject->AddComponent<CursorMask>();
    return cursor;
}

void Build(Engine::GameObject& global) {
    CursorController* cursor = BuildWorldCursor(global, DefaultMaskSprite());
    if (auto* input = global.GetComponentInChildren<InputController>(true)) input->cursorController = cursor;
    BuildView(global, DefaultPictures());
}

}  // namespace Game::CursorTemplates
