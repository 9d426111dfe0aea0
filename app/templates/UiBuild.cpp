/*
 * Shortcuts that create UI objects with their components already set up, for the scene and
 * template builders. Rect is the base for placed children and Backdrop builds on it; OverlayCanvas
 * makes the surface they sit on, and Label adds text to an object that already exists.
 */
#include "app/templates/UiBuild.h"

#include "engine/render/Sprite.h"
#include "engine/ui/AspectRatioFitter.h"

namespace App::UiBuild {

Engine::GameObject* Rect(const std::string& name, Engine::Transform& parent, Engine::Vec2 anchorMin,
                         Engine::Vec2 anchorMax, Engine::Vec2 offsetMin, Engine::Vec2 offsetMax) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    // Anchors go first because the offsets are distances from them. With both anchors at {1, 0.5},
    // offsets {-380, -32} and {0, 32} give a 380 x 64 box against the parent's right edge; with
    // anchors {0, 0} and {1, 1}, zero offsets fill the parent.
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return go;
}

Engine::GameObject* OverlayCanvas(const std::string& name, int sortingOrder, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::RectTransform>();
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    // Weighs width and height equally, so on a screen that isn't 16:9 the canvas differs from 1920
    // x 1080 and fixed-size windows may need fitting.
    scaler->SetMatchWidthOrHeight(0.5f);
    return go;
}

Engine::GameObject* Backdrop(const std::string& name, Engine::Transform& parent, const std::string& art) {
    Engine::GameObject* go = Rect(name, parent, {0, 0}, {1, 1});
    auto* image = go->AddComponent<Engine::Image>();
    auto sprite = Engine::Sprite::Load(art);
    image->SetSprite(sprite);
    // Without a sprite, or with one of zero height, there is no ratio to divide out; the fitter is
    // left off and the image simply fills its parent.
    if (sprite && sprite->rect.height > 0) {
        auto* fitter = go->AddComponent<Engine::AspectRatioFitter>();
        fitter->aspectMode = Engine::AspectRatioFitter::AspectMode::EnvelopeParent;
        fitter->aspectRatio = sprite->rect.width / sprite->rect.height;
    }
    return go;
}

Engine::Text* Label(Engine::GameObject& on, const std::string& text, int size, Engine::Color color,
                    Engine::TextAnchor alignment, bool bold) {
    auto* label = on.AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetBold(bold);
    return label;
}

}  // namespace App::UiBuild
