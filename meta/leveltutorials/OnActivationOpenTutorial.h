#pragma once
// Opens its step when its object becomes active: at once when `delay` is 0, else `delay`
// seconds later, and then only when the object stayed active all that time.
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/time/Scheduler.h"

namespace Game::Tutorials {

class OnActivationOpenTutorial : public Engine::Component {
public:
    float delay = 0;
    Engine::Ref<TutorialPopUpController> tutorialPopUpController;

    void OnEnable() override;
    void OnDisable() override;

    void Execute();

private:
    Engine::TaskHandle pending;
};

}  // namespace Game::Tutorials
