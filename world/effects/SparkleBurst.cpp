/*
 * Builds a child object with a particle system set up to play once per enable, and returns that
 * system so that the caller can adjust it further.
 */
#include "world/effects/SparkleBurst.h"

#include "engine/gfx/GraphicsDevice.h"
#include "engine/render/Sprite.h"

namespace Game::Effects {

Engine::ParticleSystem& AddSparkleBurst(Engine::GameObject& parent, const char* name, int sortingOrder) {
    Engine::GameObject* child = Engine::GameObject::Create(name, &parent.transform());
    auto* particles = child->AddComponent<Engine::ParticleSystem>();
    particles->playOnEnable = true;
    particles->looping = false;
    // No steady stream of particles; the burst itself is not configured here.
    particles->rateOverTime = 0;
    particles->spread = 360;
    particles->SetSortingLayerName("Default");
    particles->SetSortingOrder(sortingOrder);
    // Headless runs without a device draw nothing: no picture to load.
    if (Engine::Gfx::GraphicsDevice::Current()) particles->sprite = Engine::Sprite::Load("art/effects/sparkle.svg");
    return *particles;
}

}  // namespace Game::Effects
