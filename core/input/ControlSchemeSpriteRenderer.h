#pragma once
// A control-scheme prompt drawn by the sprite renderer on its object.
#include "core/input/ControlSchemeConfiguration.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

class ControlSchemeSpriteRenderer : public ControlSchemeConfiguration {
public:
    void OnSchemeChanged(ControlScheme scheme) override;
    Engine::Color SaveOriginalColor() override;

private:
    Engine::SpriteRenderer* Target();
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
};

}  // namespace Game
