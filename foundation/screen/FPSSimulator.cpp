/*
 * Swaps the frame pacing on enable and undoes it on disable, with normalVSyncCount carrying the
 * saved count between the two.
 */
#include "foundation/screen/FPSSimulator.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"

namespace Quellis::Utils::FPS {

void FPSSimulator::Start() { Engine::Log::Warning("FPS Simulator must be on test builds only."); }

void FPSSimulator::OnEnable() {
    // Read before the next call sets 0, or OnDisable would restore 0.
    normalVSyncCount = Engine::Application::VSyncCount();
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(targetFrameRate);
}

void FPSSimulator::OnDisable() {
    Engine::Application::SetVSyncCount(normalVSyncCount);
    Engine::Application::SetTargetFrameRate(kNormalFrameRate);
}

}  // namespace Quellis::Utils::FPS
