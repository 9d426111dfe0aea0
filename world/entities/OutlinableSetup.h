#pragma once
#include "engine/object/Component.h"

namespace Game {

// A marker kept on item templates; it has no behaviour.
class OutlinableSetup : public Engine::Component {};

}  // namespace Game
