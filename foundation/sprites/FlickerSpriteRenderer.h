#pragma once
// The flicker of FlickerBehaviour for a sprite's renderer, remembering the state it set last.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Utils {

class FlickerSpriteRenderer : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> behaviour;
    float noiseSpeed = 1;
    bool lastStated = false;

    void Update() override;
};

}  // namespace Game::Utils
