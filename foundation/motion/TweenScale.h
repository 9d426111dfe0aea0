#pragma once
// Grows (or shrinks) its object by a fixed amount from the scale it starts with, and back
// again when looping, with the tweens' default ease.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Quellis::Utils::SimpleAnimations {

class TweenScale : public Engine::Component {
public:
    Engine::Vec3 destination{};  // added to the start scale
    float cycleDuration = 1;     // seconds one way
    bool loop = true;
    Engine::Vec3 relativeDestination{};
    Engine::Vec3 origin{};

    void Start() override;
};

}  // namespace Quellis::Utils::SimpleAnimations
