#pragma once
// One small decoration piece of a backdrop (a tuft, a shell, a pebble): drawn on the ground
// layer under the items, each of its pictures mirrored or not at random so that repeats of the
// same piece look less alike.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

class BackgroundDetail : public Engine::Component {
public:
    // The sprite renderers on the piece's active objects; collected by the template builder,
    // else on first use.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> renderers;

    void Start() override { ProcessRandomFlip(); }

    // Every renderer goes to the "Ground" sorting layer at order value.
    void SetSortingOrder(int value);
    // Each renderer independently is mirrored with probability one half.
    void ProcessRandomFlip();
    // Fills renderers from the active objects of the piece.
    void CollectRenderers();

private:
    void EnsureRenderers();
    bool collected_ = false;
};

}  // namespace Game
