#pragma once
// Where the guide character rests on the screen when no tutorial has walked it elsewhere.
#include "world/characters/CharacterUITargetPoint.h"

namespace Game {

class TazmiraCharacterTargetPoint : public CharacterUITargetPoint<TazmiraCharacterTargetPoint> {};

}  // namespace Game
