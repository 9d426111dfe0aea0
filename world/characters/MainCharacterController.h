#pragma once
// The player's fairy-finder, standing on its marker at the edge of the screen.
#include "world/characters/BaseCharacterController.h"
#include "world/characters/MainCharacterTargetPoint.h"

namespace Game {

class MainCharacterController : public BaseCharacterController<MainCharacterController, MainCharacterTargetPoint> {
public:
    CharacterUITargetPoint<MainCharacterTargetPoint>* TargetPoint() const override;
    void Awake() override;
};

}  // namespace Game
