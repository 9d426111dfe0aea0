#pragma once
// How many story objectives the player has met, shown each time the label is enabled.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Text.h"

namespace Game::UI::MainMenu {

class ObjectiveCountDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::Text> label;  // the Text on its own object when not set

    void OnEnable() override;
};

}  // namespace Game::UI::MainMenu
