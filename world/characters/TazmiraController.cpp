/*
 * Gives the guide's base controller its resting marker, and on waking installs the character
 * window hooks after the base's own Awake.
 */
#include "world/characters/TazmiraController.h"

#include "world/characters/CharacterWindowHooks.h"

namespace Game {

CharacterUITargetPoint<TazmiraCharacterTargetPoint>* TazmiraController::TargetPoint() const {
    return TazmiraCharacterTargetPoint::Instance();
}

void TazmiraController::Awake() {
    BaseCharacterController::Awake();
    CharacterWindowHooks::Install();
}

}  // namespace Game
