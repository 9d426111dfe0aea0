/*
 * Registers both animation asset types with the asset system in a single call.
 */
#include "engine/anim/AnimationAssetKinds.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/Assets.h"

namespace Engine {

void RegisterAnimationAssetKinds() {
    Assets::RegisterKind<AnimationClip>();
    Assets::RegisterKind<AnimatorController>();
}

}  // namespace Engine
