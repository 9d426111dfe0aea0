#pragma once
// A lamp's own glowing parts: after dark they are drawn unlit (bright) while the lamp is on
// and lit by the scene (dark) while it is off. During the day nothing changes, and returning
// to day leaves them as they were.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

class EntityAutoUnlitAtDark : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;  // set in the template

    void Refresh(bool isLightOn);
    void SetMaterial(Engine::SpriteMaterial material);
};

}  // namespace Game
