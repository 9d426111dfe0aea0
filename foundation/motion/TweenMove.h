#pragma once
// Moves its object by a fixed offset from where it starts, and back again when looping.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Quellis::Utils::SimpleAnimations {

class TweenMove : public Engine::Component {
public:
    Engine::Vec3 destination{};  // offset from the start position
    float cycleDuration = 1;     // seconds one way
    bool loop = true;
    Engine::Vec3 relativeDestination{};
    Engine::Vec3 origin{};

    void Start() override;
};

}  // namespace Quellis::Utils::SimpleAnimations
