#include "meta/leveltutorials/OnActivationOpenTutorial.h"

#include "foundation/utils/CompareUtil.h"

namespace Game::Tutorials {

void OnActivationOpenTutorial::OnEnable() {
    if (Quellis::Utils::CompareUtil::IsEqual(delay, 0.0f)) {
        Execute();
        return;
    }
    pending.Kill();
    pending = Engine::Scheduler::DelayedCall(delay, [this] { Execute(); }, &gameObject());
}

void OnActivationOpenTutorial::OnDisable() {
    // The wait belongs to this activation: switched off within it, the step is not asked.
    pending.Kill();
}

void OnActivationOpenTutorial::Execute() {
    if (TutorialPopUpController* step = tutorialPopUpController.Get()) step->Show();
}

}  // namespace Game::Tutorials
