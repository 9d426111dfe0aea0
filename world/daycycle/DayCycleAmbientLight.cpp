/*
 * Swaps the scene's ambient colour for black while enabled and lets the day clock drive the 2D
 * light through UpdateTime, undoing both on disable.
 */
#include "world/daycycle/DayCycleAmbientLight.h"

#include "engine/render/RenderSystem.h"
#include "world/daycycle/DayCycleTime.h"

namespace Game {

void DayCycleAmbientLight::OnEnable() {
    // Saves the ambient once per hold, so a repeated enable cannot store the black set below.
    if (!holdsAmbient) {
        ambientBefore = Engine::RenderSystem::Ambient();
        holdsAmbient = true;
    }
    Engine::RenderSystem::SetAmbient(Engine::Color::Black());
    if (DayCycleTime* clock = DayCycleTime::Instance()) {
        registeredClock = clock;
        clock->RegisterUpdate(this);
        // Applies the current colour at once instead of waiting for the clock's next update.
        UpdateTime(clock->CurrentDayRatio());
    }
}

void DayCycleAmbientLight::OnDisable() {
    // Uses the remembered clock, as Instance may have changed since.
    if (DayCycleTime* clock = registeredClock.Get()) clock->UnregisterUpdate(this);
    registeredClock.Reset();
    if (holdsAmbient) {
        if (Engine::RenderSystem::Find()) Engine::RenderSystem::SetAmbient(ambientBefore);
        holdsAmbient = false;
    }
}

void DayCycleAmbientLight::UpdateTime(float timeRatio) {
    if (Engine::Light2D* light = ambientLight.Get()) {
        const Engine::Color c = lightGradient.Evaluate(timeRatio);
        light->SetColor({c.r, c.g, c.b, 1});
    }
}

}  // namespace Game
