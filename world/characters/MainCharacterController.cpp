/*
 * Binds the shared character behaviour to the main character's own marker, and installs the window
 * hooks when the character awakes.
 */
#include "world/characters/MainCharacterController.h"

#include "world/characters/CharacterWindowHooks.h"

namespace Game {

CharacterUITargetPoint<MainCharacterTargetPoint>* MainCharacterController::TargetPoint() const {
    return MainCharacterTargetPoint::Instance();
}

void MainCharacterController::Awake() {
    BaseCharacterController::Awake();
    CharacterWindowHooks::Install();
}

}  // namespace Game
