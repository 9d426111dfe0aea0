#pragma once
// Bound to a back button: returns to the previous scene while gameplay input is active.
#include "engine/object/Component.h"

namespace Game {

class SimpleGoBackScene : public Engine::Component {
public:
    void ChangeScene();
};

}  // namespace Game
