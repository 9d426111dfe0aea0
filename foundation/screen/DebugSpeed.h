#pragma once
// Debugging: runs the game at another speed while enabled (the game's time scale follows
// `speed` every frame) and at normal speed again once disabled.
#include "engine/object/Component.h"

namespace Quellis::Utils::Common {

class DebugSpeed : public Engine::Component {
public:
    float speed = 1;

    void Update() override;
    void OnDisable() override;
};

}  // namespace Quellis::Utils::Common
