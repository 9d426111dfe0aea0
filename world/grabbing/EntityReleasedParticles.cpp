#include "world/grabbing/EntityReleasedParticles.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "foundation/pooling/PoolDelayExtension.h"
#include "foundation/pooling/PoolManager.h"
#include "world/entities/Entity.h"
#include "world/grabbing/Grabber.h"

namespace Game {

void EntityReleasedParticles::Awake() { Subscribe(); }

void EntityReleasedParticles::Start() { Subscribe(); }

void EntityReleasedParticles::Subscribe() {
    if (subscribedGrabber) return;
    Grabber* g = grabber ? grabber.Get() : Grabber::Instance();
    if (!g) return;
    subscribedGrabber = g;
    releasedSubscription = g->onMovedAndReleased.Subscribe(*this, [this](Entity& entity) { OnMovedAndReleased(entity); });
}

void EntityReleasedParticles::OnDestroy() {
    if (Grabber* g = subscribedGrabber.Get()) g->onMovedAndReleased.Remove(releasedSubscription);
}

void EntityReleasedParticles::OnMovedAndReleased(Entity& entity) {
    Quellis::Pooling::SimplePoolObject* source = vfx.Get();
    if (!source) return;
    auto* effect = Quellis::Pooling::PoolManager::Spawn(source, entity.transform().position());
    if (effect) Quellis::Pooling::PoolDelayExtension::ReturnToPoolDelayed(effect, kEffectLifetime);
}

void EntityReleasedParticles::BuildVfxTemplate(Engine::GameObject& root) {
    root.AddComponent<Quellis::Pooling::SimplePoolObject>();
    // The world particle system (a short burst of leaves and sparkles, played when the effect
    // is spawned) is added on this child; the pooled root only places and times it.
    Engine::GameObject::Create(kParticlesChildName, &root.transform());
}

}  // namespace Game
