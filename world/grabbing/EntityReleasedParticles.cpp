/*
 * Listens to the grabber's moved put-downs and spawns a pooled effect at the item's position,
 * handing it back after a fixed time. The effect comes from a template that BuildVfxTemplate can
 * assemble in code, with the pool component on the root and the particles on a child.
 */
#include "world/grabbing/EntityReleasedParticles.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "foundation/pooling/PoolDelayExtension.h"
#include "foundation/pooling/PoolManager.h"
#include "world/entities/Entity.h"
#include "world/grabbing/Grabber.h"

namespace Game {

void EntityReleasedParticles::Awake() { Subscribe(); }

void EntityReleasedParticles::Start() { Subscribe(); }

void EntityReleasedParticles::Subscribe() {
    // Awake and Start both come here, because the grabber may not exist yet at Awake; this check
    // keeps a second call from doubling the subscription.
    if (subscribedGrabber) return;
    Grabber* g = grabber ? grabber.Get() : Grabber::Instance();
    if (!g) return;
    subscribedGrabber = g;
    releasedSubscription = g->onMovedAndReleased.Subscribe(*this, [this](Entity& entity) { OnMovedAndReleased(entity); });
}

void EntityReleasedParticles::OnDestroy() {
    // Removal goes through the grabber actually subscribed to, as the public field may be empty or
    // have been changed since.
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
    // A short puff of sparkles, replayed each time the pool hands the effect out; the pooled
    // root only places and times it.
    Engine::GameObject* child = Engine::GameObject::Create(kParticlesChildName, &root.transform());
    auto* sparkles = child->AddComponent<Engine::ParticleSystem>();
    sparkles->playOnEnable = true;
    sparkles->looping = false;
    sparkles->duration = 0.4f;
    // There is no steady emission, so the particles come from the burst alone and the effect stays
    // a single puff.
    sparkles->rateOverTime = 0;
    sparkles->bursts = {{0, 14}};
    sparkles->maxParticles = 32;
    sparkles->startLifetime = {0.45f, 0.8f};
    sparkles->startSpeed = {1.2f, 2.6f};
    sparkles->startSize = {0.12f, 0.28f};
    sparkles->startRotation = {0, 90};
    sparkles->spread = 360;
    sparkles->gravity = {0, -2.5f};
    sparkles->SetColorOverLifetime(Engine::Color(1, 0.97f, 0.75f, 1), Engine::Color(1, 0.85f, 0.45f, 0));
    sparkles->sizeOverLifetime = Engine::AnimationCurve::Linear(0, 1, 1, 0.4f);
    sparkles->SetSortingLayerName("Default");
    sparkles->SetSortingOrder(30000);  // over the items around the put-down spot
    // The sprite is loaded only when a graphics device exists, so the template can also be built
    // without rendering.
    if (Engine::Gfx::GraphicsDevice::Current()) sparkles->sprite = Engine::Sprite::Load("art/effects/sparkle.svg");
}

}  // namespace Game
