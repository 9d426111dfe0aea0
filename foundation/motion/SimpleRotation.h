#pragma once
// Turns its object at a constant speed about each axis.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Quellis::Utils::SimpleAnimations {

class SimpleRotation : public Engine::Component {
public:
    Engine::Vec3 speed{};  // degrees per second about x, y and z

    void Update() override;
};

}  // namespace Quellis::Utils::SimpleAnimations
