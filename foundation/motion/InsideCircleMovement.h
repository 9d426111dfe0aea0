#pragma once
// Wanders to random points inside a circle around where the target started.
#include "engine/base/Math.h"
#include "foundation/motion/BasicMovement.h"

namespace Project::BasicMovements {

class InsideCircleMovement : public BasicMovement {
public:
    float radius = 1;
    Engine::Vec2 offset{};
    Engine::Vec2 center{};  // the target's position when created

    void Awake() override;

protected:
    void PrepareNextMovement() override;
};

}  // namespace Project::BasicMovements
