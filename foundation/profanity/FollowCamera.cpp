#include "foundation/profanity/FollowCamera.h"

#include "engine/render/Camera.h"

namespace Game::Scripts::Utils {

namespace {
Engine::GameObject* MainCameraObject() {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? &camera->gameObject() : nullptr;
}
}  // namespace

void FollowCamera::Awake() { target = MainCameraObject(); }

void FollowCamera::LateUpdate() {
    // A follower made before the camera (or one whose camera went with its scene) finds the
    // current main camera instead of standing still for good.
    if (!target) target = MainCameraObject();
    if (target) Refresh(target->transform().position());
}

void FollowCamera::Refresh(Engine::Vec3 position) {
    if (blockZ) position.z = transform().position().z;
    transform().SetPosition(position);
}

}  // namespace Game::Scripts::Utils
