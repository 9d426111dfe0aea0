#pragma once
// Switches how every sprite below this object reacts to sprite masks (scene events call the
// three shortcuts). The renderers are those on active objects at the first switch.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Utils {

class SetSpriteMaskState : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;

    // A renderer destroyed since it was found is reported ("Error in: " and this object's
    // name) and skipped.
    void SetMaskState(Engine::SpriteMaskInteraction interaction);
    void SetMaskStateAsVisibleInsideMask() { SetMaskState(Engine::SpriteMaskInteraction::VisibleInsideMask); }
    void SetMaskStateAsVisibleOutsideMask() { SetMaskState(Engine::SpriteMaskInteraction::VisibleOutsideMask); }
    void SetMaskStateAsNone() { SetMaskState(Engine::SpriteMaskInteraction::None); }

private:
    bool found_ = false;
};

}  // namespace Game::Utils
