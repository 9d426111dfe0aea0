#pragma once
// A carried item is drawn whole, ignoring sprite masks; put down, each sprite gets back the
// mask interaction its template gave it.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Game {

class Grabbable;

class EntityMaskState : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGrabbed();
    void OnReleased();

    Engine::Ref<Game::Grabbable> grabbable;
    std::vector<std::pair<Engine::Ref<Engine::SpriteRenderer>, Engine::SpriteMaskInteraction>> defaultMaskStates;
    std::uint64_t grabbedSubscription = 0;
    std::uint64_t releasedSubscription = 0;
};

}  // namespace Game
