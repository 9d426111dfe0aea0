#pragma once
// The scene's light over the day: a global 2D light whose colour follows a gradient over the
// ratio of the day. While it is on, the scene's base ambient colour is black, so lit sprites
// take exactly the gradient's colour (the engine adds global lights to the ambient and caps
// the sum at white; a white base would leave nothing for the day to darken).
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/Light2D.h"
#include "engine/time/Curve.h"
#include "world/daycycle/IDayCycleTimeUpdatable.h"

namespace Game {

class DayCycleTime;

class DayCycleAmbientLight : public Engine::Component, public IDayCycleTimeUpdatable {
public:
    Engine::Ref<Engine::Light2D> ambientLight;
    Engine::Gradient lightGradient;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateTime(float timeRatio) override;

private:
    Engine::Ref<DayCycleTime> registeredClock;
    Engine::Color ambientBefore = Engine::Color::White();
    bool holdsAmbient = false;
};

}  // namespace Game
