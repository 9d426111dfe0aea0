/*
 * Renders the level around the lens into a square texture and gives that texture to a sprite.
 * Awake builds the target, a camera below the lens and the sprite; Refresh then aims the camera,
 * both in LateUpdate and when the level camera settles. Without a graphics device or a lens no
 * camera is made, and Refresh returns early.
 */
#include "level/filters/MagnifyGlassView.h"

#include <algorithm>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/filters/MagnifyGlass.h"
#include "world/camera/CameraInput.h"

namespace Game::UI::Misc {

void MagnifyGlassView::Awake() {
    if (Engine::Gfx::GraphicsDevice::Current()) target = Engine::Gfx::RenderTarget::Create(resolution, resolution);
    MagnifyGlass* glass = lens.Get();
    if (!target || !glass) return;
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Lens Camera", &glass->transform());
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetTargetTexture(target);
    // Clears the lens layer's one bit and leaves the others set. Otherwise the picture would be
    // drawn into the texture it shows.
    camera->SetCullingMask(~(1u << MagnifyGlass::kLensLayer));
    lensCamera = camera;
    if (Engine::SpriteRenderer* shown = picture.Get()) {
        // One unit of the lens's pictures is one lens diameter at a scale of one.
        const float pixelsPerUnit = static_cast<float>(resolution) / (2 * glass->radius);
        // With 256 pixels and a radius of 0.5 this is 256 pixels per unit, so the sprite is one
        // unit wide. The radius must be set, and not zero, before Awake.
        shown->SetSprite(Engine::Sprite::FromTexture(target->ColorTexture(), {0.5f, 0.5f}, pixelsPerUnit));
    }
    CameraInput::onViewSettled().Subscribe(*this, [this] {
        if (isActiveAndEnabled()) Refresh();
    });
}

void MagnifyGlassView::LateUpdate() { Refresh(); }

void MagnifyGlassView::Refresh() {
    Engine::Camera* camera = lensCamera.Get();
    const MagnifyGlass* glass = lens.Get();
    const Engine::Camera* main = Engine::Camera::Main();
    // If the lens's own camera were the main one, it would take its depth from itself and sink by
    // one at each call.
    if (!camera || !glass || !main || main == camera) return;
    const Engine::Vec3 centre = glass->transform().position();
    camera->transform().SetPosition({centre.x, centre.y, main->transform().position().z});
    // A world radius of 0.9 at magnification 1.8 gives a half height of 0.5. A magnification below
    // 1 counts as 1, and the size stays at 0.01 or more.
    camera->SetOrthographicSize(std::max(glass->WorldRadius() / std::max(magnification, 1.0f), 0.01f));
    camera->SetBackgroundColor(main->backgroundColor());
    camera->SetDepth(main->depth() - 1);
}

}  // namespace Game::UI::Misc
