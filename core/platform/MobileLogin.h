#pragma once
// Holds the platform sign-in for the whole run.
#include "engine/Component.h"

namespace Game {

class MobileLogin : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Game
