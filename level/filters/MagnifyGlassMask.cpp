/*
 * Ties a sprite mask to the lens. LateUpdate copies the lens's position and visibility each frame,
 * while RefreshScale runs on the camera's view-settled event. Awake records the starting scales
 * and every rescale is computed from those, so repeated zooms do not build on each other. `parent`
 * must therefore be set before Awake runs.
 */
#include "level/filters/MagnifyGlassMask.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "world/camera/CameraInput.h"

namespace Game::Scripts::Utils {

void MagnifyGlassMask::Awake() {
    instance = this;
    // Just x is recorded and later written to all three axes, so the starting scale has to be
    // uniform.
    originalThisScale = transform().localScale().x;
    if (const Engine::GameObject* p = parent.Get()) originalParentScale = p->transform().localScale().x;
    camera = Engine::Camera::Main();
    CameraInput::onViewSettled().Subscribe(*this, [this] { RefreshScale(); });
}

void MagnifyGlassMask::OnDestroy() {
    // A newer mask may already hold the slot; it must stay registered when an older one goes.
    if (instance.Get() == this) instance = nullptr;
}

void MagnifyGlassMask::LateUpdate() {
    const Engine::GameObject* lens = center.Get();
    if (lens) transform().SetPosition(lens->transform().position());
    if (Engine::SpriteMask* m = mask.Get()) m->SetEnabled(lens && lens->activeInHierarchy());
}

void MagnifyGlassMask::RefreshScale() {
    if (!camera) camera = Engine::Camera::Main();
    const Engine::Camera* view = camera.Get();
    if (!view) return;
    const float size = view->orthographicSize();
    // A starting scale of 0.72 with `scale` 1 and an orthographic size of 5 gives 3.6.
    const float own = originalThisScale * scale * size;
    transform().SetLocalScale({own, own, own});
    if (Engine::GameObject* p = parent.Get()) {
        const float theirs = originalParentScale * scale * size;
        p->transform().SetLocalScale({theirs, theirs, theirs});
    }
}

}  // namespace Game::Scripts::Utils
