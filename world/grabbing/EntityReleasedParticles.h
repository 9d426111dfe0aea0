#pragma once
// A puff where a moved item is put down: a pooled effect taken at the item's position each
// time the grabber reports a moved put-down, given back to its pool after its life.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "foundation/pooling/SimplePoolObject.h"

namespace Engine {
class GameObject;
}

namespace Game {

class Entity;
class Grabber;

class EntityReleasedParticles : public Engine::Component {
public:
    // The scene's grabber (the current one when left empty).
    Engine::Ref<Grabber> grabber;
    // The effect template; its root carries the pooled-object component.
    Engine::Ref<Quellis::Pooling::SimplePoolObject> vfx;

    // Seconds an effect lives before it goes back to its pool.
    static constexpr float kEffectLifetime = 5;
    // The resource path of the game's effect template.
    static constexpr const char* kVfxResourcePath = "Vfx/EntityReleased";
    // The child of the effect template that carries the effect's particle system.
    static constexpr const char* kParticlesChildName = "Particles";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Builds the effect template on root: the pooled-object component and the child that
    // carries the particle system.
    static void BuildVfxTemplate(Engine::GameObject& root);

private:
    void Subscribe();
    void OnMovedAndReleased(Entity& entity);

    Engine::Ref<Grabber> subscribedGrabber;
    std::uint64_t releasedSubscription = 0;
};

}  // namespace Game
