#pragma once
// Switches a component (a light, an effect) on and off at random-looking but smooth moments:
// on exactly while a one-dimensional noise of the game time is above one half. A higher
// noiseSpeed flickers faster.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game::Utils {

class FlickerBehaviour : public Engine::Component {
public:
    Engine::Ref<Engine::Component> behaviour;
    float noiseSpeed = 1;

    void Update() override;

    // Whether a flicker is on at the given game time.
    static bool IsOnAt(double time, float noiseSpeed);
};

}  // namespace Game::Utils
