#pragma once
// Makes the first button on its object or below quit the game.
#include "engine/object/Component.h"

namespace Game {

class QuitGameButton : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Game
