#pragma once
// Walks its target along a path of points, from the first again after the last.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/GameObject.h"
#include "foundation/motion/BasicMovement.h"

namespace Project::BasicMovements {

class PathMovement : public BasicMovement {
public:
    std::vector<Engine::Ref<Engine::GameObject>> points;
    int currentIndex = 0;  // the point the next leg goes to

protected:
    void PrepareNextMovement() override;
};

}  // namespace Project::BasicMovements
