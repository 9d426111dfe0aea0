#pragma once
// Greys out a group of controls in a demo build.
#include "engine/object/Component.h"

namespace Game {

class DisableCanvasGroupOnDemo : public Engine::Component {
public:
    float alphaValue = 0.5f;

    void Awake() override;
};

}  // namespace Game
