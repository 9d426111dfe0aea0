/*
 * Builds the particle template for a completed snap from two layers, a wide shower and a fine
 * glitter, which share one helper for their sorting order and colour fade.
 */
#include "level/snaps/SnapCompletedEffect.h"

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Curve.h"
#include "foundation/pooling/SimplePoolObject.h"
#include "world/effects/SparkleBurst.h"

namespace Game::ThumbnailCreatorUtilities {

namespace {

// Over every item of the level.
constexpr int kSortingOrder = 30002;

// Both callers pass an end colour with zero alpha, so the sparkles fade out instead of vanishing
// abruptly.
Engine::ParticleSystem& Shower(Engine::GameObject& root, const char* name, Engine::Color from, Engine::Color to) {
    Engine::ParticleSystem& particles = Effects::AddSparkleBurst(root, name, kSortingOrder);
    particles.SetColorOverLifetime(from, to);
    return particles;
}

}  // namespace

void SnapCompletedEffect::BuildTemplate(Engine::GameObject& root) {
    root.AddComponent<Quellis::Pooling::SimplePoolObject>();

    // Two waves of large pink and gold sparkles thrown across the screen and falling back.
    Engine::ParticleSystem& wide =
        Shower(root, "Sparkles", Engine::Color(1, 0.55f, 0.78f, 1), Engine::Color(1, 0.85f, 0.35f, 0));
    wide.duration = 1.2f;
    // The waves add up to 28 + 20 = 48 sparkles, below the limit of 56, so none is held back even
    // while both are alive.
    wide.bursts = {{0, 28}, {0.35f, 20}};
    wide.maxParticles = 56;
    wide.startLifetime = {1.4f, 2.2f};
    wide.startSpeed = {4, 7};
    wide.startSize = {0.35f, 0.6f};
    wide.startRotation = {0, 180};
    wide.gravity = {0, -3};
    wide.sizeOverLifetime = Engine::AnimationCurve::Linear(0, 1, 1, 0.4f);

    // Fine white glitter lingering in the middle.
    Engine::ParticleSystem& glitter =
        Shower(root, "Glitter", Engine::Color(1, 1, 0.9f, 1), Engine::Color(0.8f, 0.9f, 1, 0));
    glitter.duration = 1.5f;
    // The last burst, at 1 second, must stay within the duration of 1.5; the three total 50, again
    // under 56.
    glitter.bursts = {{0, 24}, {0.5f, 16}, {1, 10}};
    glitter.maxParticles = 56;
    glitter.startLifetime = {1, 1.8f};
    glitter.startSpeed = {0.6f, 2};
    glitter.startSize = {0.12f, 0.24f};
    glitter.startRotation = {0, 90};
    glitter.gravity = {0, 0.4f};
    glitter.sizeOverLifetime = Engine::AnimationCurve::Linear(0, 0.6f, 1, 1);
}

}  // namespace Game::ThumbnailCreatorUtilities
