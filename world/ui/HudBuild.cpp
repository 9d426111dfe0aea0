/*
 * Assembles interface objects from engine components, so that panel builders share one way of
 * scaling, placing and wiring them. PanelRoot makes the top object and Child the ones below it;
 * Box or Stretch then gives an object its rectangle, and SetArt and Pressable add the picture and
 * the button behaviour. Box and Stretch reuse a rectangle that is already there, so either can be
 * called again to place the same object anew.
 */
#include "world/ui/HudBuild.h"

#include <utility>

#include "core/audio/OnClickAudioPlayer.h"
#include "engine/ui/Canvas.h"
#include "world/ui/BlockGrabberUIElement.h"

namespace Game::UI::HudBuild {

Engine::GameObject* PanelRoot(const char* name, int sortingOrder) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    // Comes before the first AddComponent, so that no component is added to an active object.
    root->SetActive(false);
    Stretch(*root);
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1280, 720});
    // Width and height weigh equally in the scale. On a 2560x1440 screen both ratios are 2, so the
    // layout doubles.
    scaler->SetMatchWidthOrHeight(0.5f);
    return root;
}

Engine::GameObject* Child(const char* name, Engine::GameObject& parent) {
    return Engine::GameObject::Create(name, &parent.transform());
}

Engine::RectTransform* Box(Engine::GameObject& go, Engine::Vec2 anchor, Engine::Vec2 pivot, Engine::Vec2 position,
                           Engine::Vec2 size) {
    auto* rt = go.GetComponent<Engine::RectTransform>();
    if (!rt) rt = go.AddComponent<Engine::RectTransform>();
    // Both anchors are the same point, so the size delta below is the rectangle's full size and
    // does not grow with the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Engine::RectTransform* Stretch(Engine::GameObject& go, Engine::Vec2 offsetMin, Engine::Vec2 offsetMax) {
    auto* rt = go.GetComponent<Engine::RectTransform>();
    if (!rt) rt = go.AddComponent<Engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return rt;
}

Engine::Image* SetArt(Engine::GameObject& on, std::shared_ptr<Engine::Sprite> sprite, bool sliced) {
    auto* image = on.AddComponent<Engine::Image>();
    // Without a sprite the image is still added and returned, but sliced has no effect.
    if (sprite) {
        if (sliced) image->SetType(Engine::Image::Type::Sliced);
        image->SetSprite(std::move(sprite));
    }
    return image;
}

Engine::Button* Pressable(Engine::GameObject& go, Engine::Image* target) {
    auto* button = go.AddComponent<Engine::Button>();
    button->targetGraphic = target;
    go.AddComponent<Audio::OnClickAudioPlayer>();
    // Puts the button into the list behind BlockGrabberUIElement::IsAnyBeingTouched while the
    // pointer is on it.
    go.AddComponent<BlockGrabberUIElement>();
    return button;
}

}  // namespace Game::UI::HudBuild
