/*
 * Keeps a canvas handle lying exactly over a lens that lives in the world. The handle is shown and
 * hidden with the lens, and is placed again on enabling, in LateUpdate and whenever the camera
 * reports that its view has settled.
 */
#include "level/filters/MagnifyGlass.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "world/camera/CameraInput.h"

namespace Game::UI::Misc {

void MagnifyGlass::Awake() {
    instance = this;
    CameraInput::onViewSettled().Subscribe(*this, [this] {
        // The subscription outlasts disabling, so a hidden lens has to ignore the event here.
        if (isActiveAndEnabled()) RefreshHandle();
    });
}

void MagnifyGlass::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void MagnifyGlass::OnEnable() {
    if (Engine::RectTransform* h = handle.Get()) h->gameObject().SetActive(true);
    RefreshHandle();
}

void MagnifyGlass::OnDisable() {
    if (Engine::RectTransform* h = handle.Get()) h->gameObject().SetActive(false);
}

void MagnifyGlass::LateUpdate() { RefreshHandle(); }

float MagnifyGlass::WorldRadius() const {
    const Engine::GameObject* pictures = visuals.Get();
    // The absolute value keeps the radius positive when the pictures are mirrored by a negative
    // scale.
    return radius * std::abs(pictures ? pictures->transform().lossyScale().x : transform().lossyScale().x);
}

void MagnifyGlass::RefreshHandle() {
    Engine::RectTransform* h = handle.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!h || !camera) return;
    const Engine::Canvas* canvas = h->gameObject().GetComponentInParent<Engine::Canvas>(true);
    // Falls back to 1 so that the divisions below never meet a zero scale.
    const float scaleFactor = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const Engine::Vec3 centre = transform().position();
    const Engine::Vec3 onScreen = camera->WorldToScreenPoint(centre);
    const Engine::Vec3 edge = camera->WorldToScreenPoint(centre + Engine::Vec3{WorldRadius(), 0, 0});
    // Screen pixels become canvas units: a centre at x 800 and an edge at 920 with a scale factor
    // of 2 give 2 * 120 / 2 = 120.
    const float diameter = 2 * std::abs(edge.x - onScreen.x) / scaleFactor;
    // Anchored to the canvas's lower left corner, so the scaled screen point can serve directly as
    // the anchored position.
    h->SetAnchors({0, 0}, {0, 0});
    h->SetPivot({0.5f, 0.5f});
    h->SetSizeDelta({diameter, diameter});
    h->SetAnchoredPosition({onScreen.x / scaleFactor, onScreen.y / scaleFactor});
}

}  // namespace Game::UI::Misc
