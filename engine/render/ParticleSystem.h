#pragma once
// A world particle emitter: sparkles, bursts, confetti, trails. Particles leave the object's
// position in a cone (direction and spread, turned with the object), fall with gravity, and
// change colour and size over their life. The simulation steps in the object's per-frame
// update with the scaled or the unscaled frame time.
//
// Emission: a rate per second while playing, bursts at given times of each cycle, and Emit
// for a count at once. A cycle lasts `duration` seconds; a looping system starts the next
// one, a one-shot system stops emitting and stops playing when its last particle dies.
//
// Storage is one pool reserved for maxParticles when playing starts (or Emit is called), so
// emitting and dying never allocate; emission beyond the cap is dropped.
//
// Drawing: the system is a drawable of the render queue, sorted as one unit by its sorting
// layer and order; its particles draw oldest first, one quad each, from one sprite and
// material, so a whole system is one batch. Particles() is the read-only list of live
// particles in the simulation space; SimulationToWorld maps that space to the world.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/gfx/QuadRenderer.h"
#include "engine/object/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/time/Curve.h"

namespace Engine {

enum class ParticleSpace { World, Local };       // Local: particles move with the emitter
enum class ParticleTime { Scaled, Unscaled };    // Unscaled keeps running while the game is paused
enum class ParticleLighting { Unlit, Lit };      // Lit is multiplied by the light like lit sprites

struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}  // a single value: a range of one
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

class ParticleSystem : public Drawable {
public:
    struct Particle {
        Vec2 position;   // in the simulation space
        Vec2 velocity;   // units per second, same space
        float rotation = 0;  // degrees, counter-clockwise, in the simulation space
        float size = 1;      // current size: the longer side of the quad, in units
        Color color;         // current colour
        float age = 0;       // seconds since it was emitted
        float lifetime = 1;  // seconds it lives
        float startSize = 1;
    };

    // ---- emission ----
    float duration = 5;  // seconds of one cycle
    bool looping = true;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;

    // ---- start values, each drawn uniformly from its range ----
    FloatRange startLifetime{1};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};  // degrees
    Color startColor = Color::White();
    float direction = 90;  // degrees in the emitter's space: 0 = +x, 90 = up
    float spread = 0;      // full angle of the cone around the direction, degrees

    // ---- over the life ----
    Vec2 gravity{0, 0};      // world units per second squared (also in local space)
    Gradient colorOverLifetime;  // multiplies startColor; no keys = white
    AnimationCurve sizeOverLifetime;  // multiplies the start size at age/lifetime; no keys = 1

    // ---- simulation ----
    ParticleSpace simulationSpace = ParticleSpace::World;
    ParticleTime timeMode = ParticleTime::Scaled;
    // With a seed every Play repeats the same particles; without, each Play draws a fresh seed
    // from the shared random stream (which tests seed).
    std::optional<std::uint32_t> randomSeed;
    // Plays each time the object becomes active (pooled effects replay when spawned).
    bool playOnEnable = false;

    // ---- looks ----
    std::shared_ptr<Sprite> sprite;  // null draws white squares
    ParticleLighting lighting = ParticleLighting::Unlit;
    const std::string& sortingLayerName() const { return layer_.name(); }
    void SetSortingLayerName(std::string name) {
        layer_.Set(std::move(name));
        MarkRenderDirty();
    }
    int sortingLayerIndex() const { return layer_.index(); }
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) {
        order_ = order;
        MarkRenderDirty();
    }
    SpriteMaskInteraction maskInteraction() const { return mask_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { mask_ = m; }

    // Colour over the life as a straight blend from start to end (alpha included).
    void SetColorOverLifetime(Color start, Color end);

    // Starts a new cycle (keeping live particles) and emission; reseeds the randomness.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Stops emitting and removes every particle at once.
    void StopAndClear();
    void Clear();
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Emits one particle now at a world position, turned by rotation degrees (its start values
    // otherwise drawn as usual): footprints, trails.
    void EmitAt(Vec2 worldPosition, float rotation);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    float CycleTime() const { return cycleTime_; }

    // Advances by dt seconds; Update calls it with the frame's delta.
    void Simulate(float dt);
    void Update() override;
    void OnEnable() override;

    std::span<const Particle> Particles() const { return particles_; }
    Affine2D SimulationToWorld() const;
    // The sprite's region in texture coordinates (the whole texture without a sprite).
    Rect UvRect() const { return sprite ? sprite->UvRect() : Rect{0, 0, 1, 1}; }
    // One quad per live particle, oldest first, corners in the view's space (worldToView
    // maps world points into it: the identity for a world-space view).
    void AppendQuads(std::vector<Gfx::Quad>& out, const Affine2D& worldToView = {}) const;

    // Drawable
    SortingKey sortingKey() const override { return {layer_.index(), order_}; }
    bool GetWorldBounds(Bounds& out) const override;
    void Draw(DrawContext& context) override;

private:
    void Reserve();
    void Spawn(float ageAlready, const Affine2D& toSimulation, float worldTurn);
    void EmitDuring(float from, float to, float dt);

    std::vector<Particle> particles_;
    Random::Generator random_{0};
    SortingLayerName layer_;
    int order_ = 0;
    SpriteMaskInteraction mask_ = SpriteMaskInteraction::None;
    std::vector<Gfx::Quad> drawQuads_;  // reused by Draw
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateCarry_ = 0;  // fractional particle owed by the rate
};

}  // namespace Engine
