/*
 * Copies the main camera's world rotation onto this object each frame, using the camera cached in
 * Start.
 */
#include "foundation/screen/WorldSpaceUILookAtCamera.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace Quellis::Utils::WorldSpaceUI {

void WorldSpaceUILookAtCamera::Start() { cachedCamera = Engine::Camera::Main(); }

void WorldSpaceUILookAtCamera::LateUpdate() { LookAtCamera(); }

// Matching the rotation, rather than aiming at the camera's position, keeps the element parallel
// to the screen even off centre.
void WorldSpaceUILookAtCamera::LookAtCamera() {
    if (const Engine::Camera* camera = cachedCamera.Get())
        transform().SetEulerAngles(camera->transform().eulerAngles());
}

}  // namespace Quellis::Utils::WorldSpaceUI
