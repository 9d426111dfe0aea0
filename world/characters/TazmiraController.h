#pragma once
// The guide character: a small fairy that rests on its marker and that tutorial windows walk
// beside their bubbles.
#include "world/characters/BaseCharacterController.h"
#include "world/characters/TazmiraCharacterTargetPoint.h"

namespace Game {

class TazmiraController : public BaseCharacterController<TazmiraController, TazmiraCharacterTargetPoint> {
public:
    CharacterUITargetPoint<TazmiraCharacterTargetPoint>* TargetPoint() const override;
    void Awake() override;
};

}  // namespace Game
