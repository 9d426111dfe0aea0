/*
 * Awake stores the authored orthographic size; OnEnable and each Update then work out the size for
 * the main camera's aspect and write it when it differs.
 */
#include "meta/zonemap/MainMenuCameraAdjustment.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace Game::UI::MainMenu {

void MainMenuCameraAdjustment::Awake() {
    if (!vcam) vcam = GetComponent<Engine::VirtualCamera>();
    if (const Engine::VirtualCamera* cam = vcam.Get()) originalSize = cam->orthographicSize();
}

void MainMenuCameraAdjustment::OnEnable() { Apply(); }

void MainMenuCameraAdjustment::Update() { Apply(); }

float MainMenuCameraAdjustment::SizeFor(float aspect) const {
    if (aspect >= kNarrowAspect || aspect <= 0) return originalSize;
    // Orthographic size is half the height, so width is 2 * size * aspect. Aspect 0.5625 gives 4.5
    // / 0.5625 = 8; 0.45 gives 10.
    return std::max(kNarrowSize, kNarrowWidth / 2 / aspect);
}

void MainMenuCameraAdjustment::Apply() {
    Engine::VirtualCamera* cam = vcam.Get();
    const Engine::Camera* main = Engine::Camera::Main();
    if (!cam || !main) return;
    const float size = SizeFor(main->aspect());
    if (cam->orthographicSize() != size) cam->SetOrthographicSize(size);
}

}  // namespace Game::UI::MainMenu
