#pragma once
// Turns the loading ring while it is shown; real time, so it spins even with the game paused.
#include "engine/object/Component.h"

namespace App {

class LoadingSpinner : public Engine::Component {
public:
    float degreesPerSecond = -300.0f;
    void Update() override;
};

}  // namespace App
