#include "meta/zonemap/MainMenuCameraAdjustment.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace Game::UI::MainMenu {

void MainMenuCameraAdjustment::Awake() {
    if (!vcam) vcam = GetComponent<Engine::VirtualCamera>();
    if (const Engine::VirtualCamera* cam = vcam.Get()) originalSize = cam->orthographicSize();
}

void MainMenuCameraAdjustment::OnEnable() {
    Engine::VirtualCamera* cam = vcam.Get();
    const Engine::Camera* main = Engine::Camera::Main();
    if (!cam || !main) return;
    // Checked each time the zone is shown: a turned screen gets the authored size back.
    cam->SetOrthographicSize(main->aspect() < kNarrowAspect ? kNarrowSize : originalSize);
}

}  // namespace Game::UI::MainMenu
