#pragma once
// Sets the application's target frame rate when created.
#include "engine/object/Component.h"

namespace Quellis::Utils::FPS {

class TargetFPS : public Engine::Component {
public:
    int targetFrameRate = 60;

    void Awake() override;
};

}  // namespace Quellis::Utils::FPS
