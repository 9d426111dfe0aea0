/*
 * Turns its object a little each frame by real elapsed time.
 */
#include "app/templates/LoadingSpinner.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/object/Transform.h"

namespace App {

void LoadingSpinner::Update() {
    Engine::Vec3 e = transform().localEulerAngles();
    // fmod keeps the angle's size below 360 however long it runs; at -300 degrees per second a
    // turn takes 1.2 seconds.
    e.z = std::fmod(e.z + degreesPerSecond * Engine::Time::unscaledDeltaTime(), 360.0f);
    transform().SetLocalEulerAngles(e);
}

}  // namespace App
