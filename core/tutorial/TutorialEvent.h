#pragma once
// Relays a tutorial step's show and hide to events of this object, for scene wiring.
#include "core/tutorial/TutorialPopUpController.h"
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"

namespace Game {

class TutorialEvent : public Engine::Component {
public:
    Engine::Ref<TutorialPopUpController> tutorial;
    Engine::Event<> onShow;
    Engine::Event<> onHide;

    void Awake() override;
    void OnDestroy() override;

private:
    std::uint64_t showId = 0;
    std::uint64_t hideId = 0;
};

}  // namespace Game
