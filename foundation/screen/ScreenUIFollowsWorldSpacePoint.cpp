#include "foundation/screen/ScreenUIFollowsWorldSpacePoint.h"

#include "engine/object/Transform.h"
#include "foundation/profanity/BuildKind.h"

namespace Quellis::Utils::WorldSpaceUI {

void ScreenUIFollowsWorldSpacePoint::Awake() {
    cachecCamera = Engine::Camera::Main();
    if (Game::Scripts::Utils::BuildKind::IsDemo() && demoTarget) target = demoTarget;
}

void ScreenUIFollowsWorldSpacePoint::Update() {
    if (autoUpdate && target) SetToWorldPosition(target->transform().position());
}

void ScreenUIFollowsWorldSpacePoint::SetToWorldPosition(Engine::Vec3 worldPosition) {
    // An element made before its scene's camera finds the camera once there is one.
    if (!cachecCamera) cachecCamera = Engine::Camera::Main();
    const Engine::Camera* camera = cachecCamera.Get();
    if (!camera) return;
    // Elements of an overlay canvas are placed in screen pixels.
    const Engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    transform().SetPosition({screen.x, screen.y, transform().position().z});
}

}  // namespace Quellis::Utils::WorldSpaceUI
