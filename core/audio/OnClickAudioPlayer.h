#pragma once
// Plays "UI_Click" whenever the button on its object is clicked.
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"

namespace Game::Audio {

class OnClickAudioPlayer : public Engine::Component {
public:
    // The button on this object when left empty.
    Engine::Ref<Engine::Button> button;

    void Awake() override;
};

}  // namespace Game::Audio
