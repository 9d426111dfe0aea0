/*
 * Awake settles the target once, so Update needs no demo check of its own. Without autoUpdate the
 * object moves only when other code calls Refresh.
 */
#include "foundation/profanity/TransformFollowsTransform.h"

#include "foundation/profanity/BuildKind.h"

namespace Game::Scripts::Utils {

void TransformFollowsTransform::Awake() {
    if (BuildKind::IsDemo() && demoTarget) target = demoTarget;
}

void TransformFollowsTransform::Update() {
    if (autoUpdate && target) Refresh(target->transform().position());
}

void TransformFollowsTransform::Refresh(Engine::Vec3 position) {
    if (blockZ) position.z = transform().position().z;
    transform().SetPosition(position);
}

}  // namespace Game::Scripts::Utils
