#pragma once
// Hands the sprite renderer on its object to the atlas UV manager when created.
#include "engine/object/Component.h"

namespace Game::Utils::FixSpriteInAtlasUV {

class FixUVFromSpriteInAtlas : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Game::Utils::FixSpriteInAtlasUV
