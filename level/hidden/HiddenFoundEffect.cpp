#include "level/hidden/HiddenFoundEffect.h"

#include "engine/time/Curve.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/pooling/SimplePoolObject.h"
#include "world/effects/SparkleBurst.h"

namespace Game::Scripts::HiddenSystem {

namespace {

// Over every item of the level, whatever its location's layer.
constexpr int kSortingOrder = 30001;

Engine::ParticleSystem& Burst(Engine::GameObject& root, const char* name) {
    return Effects::AddSparkleBurst(root, name, kSortingOrder);
}

}  // namespace

void HiddenFoundEffect::BuildTemplate(Engine::GameObject& root) {
    root.AddComponent<Quellis::Pooling::SimplePoolObject>();

    // A ring of large stars thrown out fast and slowing, then fading.
    Engine::ParticleSystem& ring = Burst(root, "Stars");
    ring.duration = 0.6f;
    ring.bursts = {{0, 18}};
    ring.maxParticles = 24;
    ring.startLifetime = {0.7f, 1.1f};
    ring.startSpeed = {2.4f, 3.4f};
    ring.startSize = {0.28f, 0.46f};
    ring.startRotation = {0, 90};
    ring.gravity = {0, -1.2f};
    ring.SetColorOverLifetime(Engine::Color(1, 0.86f, 0.28f, 1), Engine::Color(1, 0.62f, 0.12f, 0));
    ring.sizeOverLifetime = Engine::AnimationCurve::Linear(0, 1, 1, 0.3f);

    // Small glitter that stays near the item a little longer.
    Engine::ParticleSystem& glitter = Burst(root, "Glitter");
    glitter.duration = 0.9f;
    glitter.bursts = {{0, 16}, {0.25f, 10}};
    glitter.maxParticles = 32;
    glitter.startLifetime = {0.8f, 1.4f};
    glitter.startSpeed = {0.4f, 1.2f};
    glitter.startSize = {0.1f, 0.2f};
    glitter.startRotation = {0, 90};
    glitter.gravity = {0, 0.6f};
    glitter.SetColorOverLifetime(Engine::Color(1, 1, 0.85f, 1), Engine::Color(1, 0.9f, 0.6f, 0));
    glitter.sizeOverLifetime = Engine::AnimationCurve::Linear(0, 0.6f, 1, 1);
}

}  // namespace Game::Scripts::HiddenSystem
