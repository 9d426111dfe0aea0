/*
 * Simulates a pool of particles and turns them into quads for the render queue. Update passes the
 * frame's time to Simulate, which first ages, moves and retires the living, then runs the emitter
 * through EmitDuring, which calls Spawn for bursts and the steady rate. Emit and EmitAt call Spawn
 * directly and need no Play. Positions are kept in simulation space, local or world, and
 * SimulationToWorld carries them out of it for bounds and drawing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {

// Cycles shorter than this would make a long frame loop for ever.
constexpr float kShortestCycle = 1e-3f;

// A range with equal ends takes no number from the generator, so widening it shifts the random
// values a seeded run gives to everything after it.
float Sample(Random::Generator& random, const FloatRange& range) {
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

void ParticleSystem::SetColorOverLifetime(Color start, Color end) {
    colorOverLifetime.colorKeys = {{Color(start.r, start.g, start.b, 1), 0}, {Color(end.r, end.g, end.b, 1), 1}};
    colorOverLifetime.alphaKeys = {{start.a, 0}, {end.a, 1}};
}

void ParticleSystem::Reserve() {
    // A negative cap has to become 0 before the cast, or it would turn into a huge unsigned size.
    const std::size_t cap = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (particles_.capacity() < cap) particles_.reserve(cap);
}

// Restarts the cycle but keeps the particles already alive. With randomSeed set, each Play starts
// the same random sequence again.
void ParticleSystem::Play() {
    Reserve();
    random_.Seed(randomSeed ? *randomSeed : static_cast<std::uint32_t>(Random::Range(0, INT_MAX)));
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
    // Stop leaves playing_ set while particles are alive, so it is cleared here once they are
    // gone.
    playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Reserve();
    const Affine2D toWorld = SimulationToWorld();
    // In world space the object's turn has to go into each particle's angles at birth. In local
    // space SimulationToWorld brings it in later, and adding it here would count it twice.
    const float turn = simulationSpace == ParticleSpace::World ? transform().eulerAngles().z : 0.0f;
    for (int i = 0; i < count; ++i) Spawn(0, toWorld, turn);
}

void ParticleSystem::EmitAt(Vec2 worldPosition, float rotation) {
    Reserve();
    const Affine2D toWorld = SimulationToWorld();
    const float turn = simulationSpace == ParticleSpace::World ? transform().eulerAngles().z : 0.0f;
    const std::size_t before = particles_.size();
    Spawn(0, toWorld, turn);
    if (particles_.size() == before) return;  // at the cap, or a lifetime of nothing
    Particle& p = particles_.back();
    p.position = simulationSpace == ParticleSpace::Local ? toWorld.Inverse().Apply(worldPosition) : worldPosition;
    p.rotation = rotation;
}

Affine2D ParticleSystem::SimulationToWorld() const {
    return simulationSpace == ParticleSpace::Local ? transform().LocalToWorld() : Affine2D{};
}

void ParticleSystem::Spawn(float ageAlready, const Affine2D& toWorld, float worldTurn) {
    // Comparing as int keeps a negative maxParticles meaning no particles at all.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // The random values are drawn before the rejection test below, so a dropped particle uses up
    // as many as a kept one. Returning earlier would change what a given seed produces.
    p.lifetime = Sample(random_, startLifetime);
    // spread is the full width of the fan in degrees: direction 90 with spread 30 gives angles
    // from 75 to 105 before the object's turn.
    const float angle = direction + worldTurn + Sample(random_, FloatRange(-spread * 0.5f, spread * 0.5f));
    const float speed = Sample(random_, startSpeed);
    p.startSize = Sample(random_, startSize);
    p.rotation = Sample(random_, startRotation) + worldTurn;
    if (!(p.lifetime > 0) || !Finite(p.lifetime) || ageAlready >= p.lifetime) return;
    if (simulationSpace == ParticleSpace::World) {
        const Vec3 origin = transform().position();
        p.position = {origin.x, origin.y};
    }
    p.velocity = Vec2{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)} * speed;
    // Born part-way through this step: move it the rest of the step.
    const Vec2 g = simulationSpace == ParticleSpace::Local ? toWorld.Inverse().ApplyVector(gravity) : gravity;
    // Velocity is updated first and the position then uses the new velocity, the same order as in
    // Simulate.
    p.velocity = p.velocity + g * ageAlready;
    p.position = p.position + p.velocity * ageAlready;
    p.age = ageAlready;
    const float life = p.age / p.lifetime;
    p.color = startColor * colorOverLifetime.Evaluate(life);
    p.size = p.startSize * (sizeOverLifetime.keys.empty() ? 1.0f : sizeOverLifetime.Evaluate(life));
    particles_.push_back(p);
}

void ParticleSystem::EmitDuring(float from, float to, float dt) {
    // from..to: seconds since the start of this step at which this stretch of the cycle runs.
    const Affine2D toWorld = SimulationToWorld();
    const float turn = simulationSpace == ParticleSpace::World ? transform().eulerAngles().z : 0.0f;
    const float t0 = cycleTime_, step = to - from;
    for (const ParticleBurst& burst : bursts) {
        // The interval is half-open, so a burst on the border of two stretches fires only in the
        // later one. Its age is the time left in the step: with dt 0.1, from 0.05, t0 0 and a
        // burst at 0.02, it is born at 0.07 and is 0.03 old.
        if (burst.time >= t0 && burst.time < t0 + step)
            for (int i = 0; i < burst.count; ++i) Spawn(dt - (from + burst.time - t0), toWorld, turn);
    }
    if (rateOverTime > 0 && Finite(rateOverTime)) {
        // rateCarry_ holds the fraction of a birth still owed. At rate 10 with a carry of 0.7, a
        // stretch of 0.25 s owes 3.2: three births, at 0.03, 0.13 and 0.23 s, and 0.2 carried on.
        const float owed = rateCarry_ + rateOverTime * step;
        const int births = static_cast<int>(std::floor(owed));
        // The k-th birth falls where the running count crosses k + 1.
        for (int k = 0; k < births; ++k) {
            const float at = from + (static_cast<float>(k) + 1.0f - rateCarry_) / rateOverTime;
            Spawn(std::max(0.0f, dt - at), toWorld, turn);
        }
        rateCarry_ = owed - static_cast<float>(births);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Also rejects NaN; a paused frame with dt 0 changes nothing.
    if (!(dt > 0) || !Finite(dt)) return;

    // Age, retire and move what is alive, keeping the birth order.
    const Vec2 g = simulationSpace == ParticleSpace::Local ? SimulationToWorld().Inverse().ApplyVector(gravity) : gravity;
    const bool sizeCurve = !sizeOverLifetime.keys.empty();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = p.velocity + g * dt;
        p.position = p.position + p.velocity * dt;
        const float life = p.age / p.lifetime;
        p.color = startColor * colorOverLifetime.Evaluate(life);
        p.size = p.startSize * (sizeCurve ? sizeOverLifetime.Evaluate(life) : 1.0f);
        // Survivors slide down over the retired ones in the same array; kept never passes i, so no
        // unread particle is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    // Emission comes after the loop above because Spawn already brings newborns to the end of this
    // step; the other order would age and move them twice.
    const float cycle = std::max(Finite(duration) ? duration : 0.0f, kShortestCycle);
    float done = 0;
    while (emitting_ && done < dt) {
        // A step is cut where the cycle ends. With a cycle of 1 s at 0.9 and dt 0.25, the first
        // stretch is 0.1 s, then a looping system starts again at 0 for the other 0.15 s.
        const float step = std::min(dt - done, cycle - cycleTime_);
        EmitDuring(done, done + step, dt);
        done += step;
        cycleTime_ += step;
        if (cycleTime_ >= cycle) {
            if (looping) {
                cycleTime_ = 0;
            } else {
                cycleTime_ = cycle;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    if (playOnEnable) {
        // Play keeps living particles, so those left from before the disable are cleared first.
        Clear();
        Play();
    }
}

void ParticleSystem::Update() {
    // Particles made by Emit on a system that was never played are still aged and moved.
    if (!playing_ && particles_.empty()) return;
    Simulate(timeMode == ParticleTime::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::AppendQuads(std::vector<Gfx::Quad>& out, const Affine2D& worldToView) const {
    if (particles_.empty()) return;
    const Affine2D toView = worldToView * SimulationToWorld();
    float aspect = 1;  // width over height
    if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0) aspect = sprite->rect.width / sprite->rect.height;
    const Rect uv = UvRect();
    const std::shared_ptr<Gfx::Material>& material =
        DrawContext::MaterialFor(lighting == ParticleLighting::Lit ? SpriteMaterial::Lit : SpriteMaterial::Unlit);
    const Gfx::StencilOp stencil = DrawContext::StencilFor(mask_);
    out.reserve(out.size() + particles_.size());
    for (const Particle& p : particles_) {
        // The longer side of the quad is p.size and the other follows the sprite's shape: a 64 x
        // 32 sprite at size 1 gets half extents of 0.5 and 0.25.
        const float halfW = 0.5f * p.size * (aspect >= 1 ? 1.0f : aspect);
        const float halfH = 0.5f * p.size * (aspect >= 1 ? 1.0f / aspect : 1.0f);
        const Affine2D m = toView * Affine2D::TRS(p.position, p.rotation, {1, 1});
        Gfx::Quad q;
        if (sprite) q.texture = sprite->texture;
        q.corners[0] = m.Apply({-halfW, -halfH});
        q.corners[1] = m.Apply({halfW, -halfH});
        q.corners[2] = m.Apply({halfW, halfH});
        q.corners[3] = m.Apply({-halfW, halfH});
        q.uv = uv;
        q.color = p.color;
        q.material = material;
        q.stencil = stencil;
        out.push_back(std::move(q));
    }
}

bool ParticleSystem::GetWorldBounds(Bounds& out) const {
    if (particles_.empty()) return false;  // Draw has nothing to do: no box worth computing
    const Affine2D toWorld = SimulationToWorld();
    const float scale = std::max(std::hypot(toWorld.a, toWorld.b), std::hypot(toWorld.c, toWorld.d));
    // The box starts inside out, so the first particle sets both corners.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Particle& p : particles_) {
        const Vec2 c = toWorld.Apply(p.position);
        // The quad's longer side is p.size; a turned quad stays inside the circle around it.
        const float r = 0.7072f * p.size * scale;
        lo = {std::min(lo.x, c.x - r), std::min(lo.y, c.y - r)};
        hi = {std::max(hi.x, c.x + r), std::max(hi.y, c.y + r)};
    }
    out = Bounds::FromMinMax(Vec3(lo), Vec3(hi));
    return true;
}

void ParticleSystem::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    // The buffer is a member so that its storage can be reused from one draw to the next.
    drawQuads_.clear();
    AppendQuads(drawQuads_);
    for (const Gfx::Quad& q : drawQuads_) context.Submit(q);
}

}  // namespace Engine
