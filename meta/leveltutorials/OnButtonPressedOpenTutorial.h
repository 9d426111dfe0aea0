#pragma once
// Opens its step when its button is clicked, while this component is enabled.
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Button.h"

namespace Game::Tutorials {

class OnButtonPressedOpenTutorial : public Engine::Component {
public:
    Engine::Ref<TutorialPopUpController> popupHelper;
    Engine::Ref<Engine::Button> button;

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> subscribedTo;
    std::uint64_t clickSubscription = 0;
};

}  // namespace Game::Tutorials
