#pragma once
// The tutorial's highlight on the item that hides the next fairy: in the late pass of each
// frame, while its item is set, this object stands at the centre of the item's drawn parts and
// its ring shows around them; without an item, or once that item's fairy is found, the ring
// is hidden.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace Game {
class Entity;
}

namespace Game::Tutorials {

class FollowFirstFairy : public Engine::Component {
public:
    static constexpr const char* kRingArt = "art/leveltutorials/pointer_ring.svg";
    // The ring's diameter over the item's larger side, and its pulse.
    static constexpr float kRingMargin = 1.35f;
    static constexpr float kPulseScale = 1.12f;
    static constexpr float kPulseDuration = 0.6f;

    // The item hiding the next fairy.
    Engine::Ref<Entity> fairy;
    // Shown while there is an item to follow; may be empty.
    Engine::Ref<Engine::GameObject> ring;

    void LateUpdate() override;

    // Takes the next item with a fairy not yet found (none: follows nothing).
    void Setup();

    // A pointer with its ring, in the world of the level scene.
    static FollowFirstFairy* Create();

private:
    void ShowRing(bool show, float size);
    bool ringShown = false;
};

}  // namespace Game::Tutorials
