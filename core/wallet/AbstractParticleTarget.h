#pragma once
// Marks the place on the heads-up display that reward particles fly to.
#include "engine/object/Component.h"

namespace Game {

class AbstractParticleTarget : public Engine::Component {};

}  // namespace Game
