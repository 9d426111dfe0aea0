#pragma once
// Where the main character stands on the screen.
#include "world/characters/CharacterUITargetPoint.h"

namespace Game {

class MainCharacterTargetPoint : public CharacterUITargetPoint<MainCharacterTargetPoint> {};

}  // namespace Game
