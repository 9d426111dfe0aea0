#pragma once
// Marks a light part of an item (a lamp's glow). The item's light switch shows or hides every
// marked object below the item, inactive ones included.
#include "engine/object/Component.h"

namespace Game {

class LightObject : public Engine::Component {};

}  // namespace Game
