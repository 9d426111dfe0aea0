#include "level/snapcamera/SnapCameraTemplates.h"

#include <string>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/snapcamera/BaseSnapCamera.h"
#include "level/snaplist/PhotoSetElementView.h"
#include "level/snaplist/PhotoSetsListTemplates.h"
#include "world/ui/BlockGrabberUIElement.h"

namespace Game::PhotoSets {

namespace {

constexpr Engine::Vec2 kShutterSize{150, 150};
constexpr Engine::Vec2 kCancelSize{96, 96};
// The heads-up button in the column of round buttons at the top-right corner, below the
// grabbing switch and the magnifier's switch.
constexpr Engine::Vec2 kOpenButtonMin{-176, -480}, kOpenButtonMax{-40, -344};
// The snap list lays its cards out on this reference.
constexpr float kCardReferenceWidth = 1280;

Engine::GameObject* Rect(const std::string& name, Engine::Transform& parent, Engine::Vec2 anchor, Engine::Vec2 size,
                         Engine::Vec2 position = {}) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

Engine::Image* Picture(Engine::GameObject& on, const char* path) {
    auto* image = on.AddComponent<Engine::Image>();
    if (Engine::Gfx::GraphicsDevice::Current()) image->SetSprite(Engine::Sprite::Load(path));
    return image;
}

Engine::GameObject* RoundButton(const std::string& name, Engine::Transform& parent, Engine::Vec2 size,
                                Engine::Vec2 position, const char* art) {
    Engine::GameObject* go = Rect(name, parent, {0.5f, 0.5f}, size, position);
    Picture(*go, art);
    go->AddComponent<Engine::Button>();
    // A finger on the camera's buttons must not also reach the item below.
    go->AddComponent<BlockGrabberUIElement>();
    return go;
}

}  // namespace

SnapCameraTemplates::Parts SnapCameraTemplates::BuildCameraObject(const char* name) {
    // The camera's own canvas in front of the main camera, so the frame stands in the world
    // where the items are; over the level, under the heads-up display.
    Engine::GameObject* canvasObject = Engine::GameObject::Create(std::string(name) + " Canvas");
    canvasObject->AddComponent<Engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(Engine::Camera::Main());
    canvas->SetPlaneDistance(BaseSnapCamera::kCameraDepth);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(kCanvasSortingOrder);
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({BaseSnapCamera::kReferenceWidth, BaseSnapCamera::kReferenceHeight});
    scaler->SetMatchWidthOrHeight(0.5f);

    Parts parts;
    parts.camera = Rect(name, canvasObject->transform(), {0.5f, 0.5f}, {kFrameWidth, kFrameHeight});
    parts.camera->SetActive(false);

    parts.frame = Rect("Frame", parts.camera->transform(), {0.5f, 0.5f}, {kFrameWidth, kFrameHeight});
    Picture(*parts.frame, "art/snapcamera/frame.svg")->SetRaycastTarget(false);

    // Both beside the frame's right edge, clear of the strips along the top and the foot of the
    // screen: the cancel button at the top, the shutter at the bottom, under the thumb.
    const float beside = kFrameWidth * 0.5f + 12;
    parts.shutter = RoundButton("Shutter", parts.camera->transform(), kShutterSize,
                                {beside + kShutterSize.x * 0.5f, -kFrameHeight * 0.5f + kShutterSize.y * 0.5f},
                                "art/snapcamera/shutter.svg");
    parts.cancel = RoundButton("Cancel", parts.camera->transform(), kCancelSize,
                               {beside + kCancelSize.x * 0.5f, kFrameHeight * 0.5f - kCancelSize.y * 0.5f},
                               "art/snapcamera/cancel.svg");

    // The snap list's big card, drawn as large as its big preview: the holder makes up for the
    // two canvases' references, since the photo's own scale is the completion's to animate.
    Engine::GameObject* holder = Rect("Photo Holder", parts.camera->transform(), {0.5f, 0.5f}, {0, 0});
    const float cardScale = BaseSnapCamera::kReferenceWidth / kCardReferenceWidth;
    holder->transform().SetLocalScale({cardScale, cardScale, 1});
    parts.photo = Rect("Photo", holder->transform(), {0.5f, 0.5f}, UI::PhotoSets::PhotoSetsListTemplates::kBigCardSize);
    // Left active, shrunk to nothing by each opening: the card wakes with the camera, before
    // its first photo is put on it.
    UI::PhotoSets::PhotoSetsListTemplates::BuildBigCard(*parts.photo);
    return parts;
}

void SnapCameraTemplates::Wire(BaseSnapCamera& camera, const Parts& parts) {
    camera.frame = parts.frame->GetComponent<Engine::RectTransform>();
    camera.takeSnapButton = parts.shutter->GetComponent<Engine::Button>();
    camera.cancelButton = parts.cancel->GetComponent<Engine::Button>();
    camera.previewObject = parts.photo;
    camera.preview = parts.photo->GetComponent<UI::PhotoSets::PhotoSetElementView>();
}

Engine::GameObject* SnapCameraTemplates::BuildOpenButton(Engine::GameObject& hud, BaseSnapCamera& camera) {
    Engine::GameObject* go = Engine::GameObject::Create("Snap Camera Button", &hud.transform());
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetOffsetMin(kOpenButtonMin);
    rect->SetOffsetMax(kOpenButtonMax);
    Picture(*go, "art/snapcamera/camera_button.svg");
    auto* button = go->AddComponent<Engine::Button>();
    go->AddComponent<BlockGrabberUIElement>();
    Engine::Ref<BaseSnapCamera> target(&camera);
    button->onClick.Subscribe(*go, [target] {
        if (BaseSnapCamera* c = target.Get()) c->Open();
    });
    return go;
}

}  // namespace Game::PhotoSets
