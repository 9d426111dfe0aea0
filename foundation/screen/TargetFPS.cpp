/*
 * Passes targetFrameRate on once, in Awake; later changes to the field are not applied.
 */
#include "foundation/screen/TargetFPS.h"

#include "engine/app/Application.h"

namespace Quellis::Utils::FPS {

void TargetFPS::Awake() { Engine::Application::SetTargetFrameRate(targetFrameRate); }

}  // namespace Quellis::Utils::FPS
