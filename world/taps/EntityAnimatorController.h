#pragma once
// Pauses the item's animator while any item is carried: off when an item is picked up, on
// again when it is put down or put back.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {

class Grabber;

class EntityAnimatorController : public Engine::Component {
public:
    // Finds the first animator below the item and listens to the grabber (when there is one).
    void Awake() override;
    void OnDestroy() override;

    bool IsActive() const { return isActive; }
    Engine::Animator* Animator() const { return animator.Get(); }

private:
    void SetAnimatorEnabled(bool enabled);

    Engine::Ref<Engine::Animator> animator;
    bool isActive = false;
    Engine::Ref<Game::Grabber> grabber;
    std::uint64_t grabbedSubscription = 0;
    std::uint64_t releasedSubscription = 0;
    std::uint64_t canceledSubscription = 0;
};

}  // namespace Game
