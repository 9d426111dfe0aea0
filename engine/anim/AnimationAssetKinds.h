#pragma once

namespace Engine {

// Makes the animation data assets (AnimationClip, AnimatorController) known to the content
// checks (Assets::Validate), so a controller naming a missing clip is reported.
void RegisterAnimationAssetKinds();

}  // namespace Engine
