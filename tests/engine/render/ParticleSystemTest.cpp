// World particles: emission counts, lifetimes, motion, stopping, seeded repeatability and the
// quads they hand to the renderer. Stepped by the world's frame loop with a fixed delta.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

using namespace Engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The world is a member, so it exists before SetUp creates the emitter in it, and googletest
// builds a new fixture, hence a new world, for each test.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        emitterObject = GameObject::Create("Sparkles");
        fx = emitterObject->AddComponent<ParticleSystem>();
        // With no steady rate, a test's particles come only from the bursts, rate or Emit calls it
        // asks for, which lets it expect exact counts.
        fx->rateOverTime = 0;
        // A fixed seed keeps the statistical bounds below, such as those on midway and on the
        // cone's edges, from passing one run and failing the next.
        fx->randomSeed = 7;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    World world;
    GameObject* emitterObject = nullptr;
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleSystemTest, BurstsRateAndEmitGiveTheirCountsUpToTheCap) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        float rate;
        int frames;
        int emitted;  // by Emit before playing
        int cap;
        int expected;
    };
    // Frames divided by 60 decide which bursts are due: 20 frames reach 0.33 s, before the burst
    // at 0.5 s, and 40 frames reach 0.67 s, after it. A rate of 2.5 over one second accumulates
    // 2.5, of which only the whole 2 are emitted.
    const Case cases[] = {
        {"one burst at the start", {{0, 30}}, 0, 1, 0, 1000, 30},
        {"two bursts, the second later", {{0, 10}, {0.5f, 5}}, 0, 20, 0, 1000, 10},
        {"two bursts, both passed", {{0, 10}, {0.5f, 5}}, 0, 40, 0, 1000, 15},
        {"rate over one second", {}, 60, 60, 0, 1000, 60},
        {"a fractional rate carries over", {}, 2.5f, 60, 0, 1000, 2},
        {"emit adds at once", {{0, 4}}, 0, 1, 6, 1000, 10},
        {"the cap drops the rest", {{0, 50}}, 0, 1, 0, 20, 20},
    };
    for (const Case& c : cases) {
        // The rows share one system, so the last row's particles must go or they would be counted
        // in this one.
        fx->StopAndClear();
        fx->bursts = c.bursts;
        fx->rateOverTime = c.rate;
        fx->maxParticles = c.cap;
        // The longest row runs one second, so with a life of 10 s nothing dies and the alive count
        // equals the emitted count. The 5 s duration likewise keeps a cycle from ending mid-row.
        fx->startLifetime = 10;
        fx->duration = 5;
        // Emitting before Play also checks that Play keeps existing particles: 6 from here and 4
        // from the burst give 10.
        fx->Emit(c.emitted);
        fx->Play();
        Frames(c.frames);
        EXPECT_EQ(fx->AliveCount(), c.expected) << c.name;
        EXPECT_TRUE(fx->IsPlaying()) << c.name;
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndAOneShotEnds) {
    fx->bursts = {{0, 200}};
    fx->startLifetime = {0.5f, 1.0f};
    fx->looping = false;
    fx->duration = 0.25f;
    fx->Play();
    Frames(1);
    EXPECT_EQ(fx->AliveCount(), 200);
    Frames(28);  // 29 frames: just under the shortest life
    EXPECT_EQ(fx->AliveCount(), 200);
    // Now 45 frames, 0.75 s, the middle of the 0.5 to 1 s range, so about half of the 200 should
    // be left. The bounds are wide because lifetimes are random.
    Frames(16);
    const int midway = fx->AliveCount();
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 180);
    for (const auto& p : fx->Particles()) {
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    // The 0.25 s duration has long passed, which ends emission but not playing.
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsPlaying()) << "a one-shot plays while its particles live";
    // 61 frames in total, 1.017 s, is just past the longest possible life.
    Frames(16);
    EXPECT_EQ(fx->AliveCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());

    // Looping starts each cycle's bursts again.
    fx->looping = true;
    fx->startLifetime = 10;
    fx->Play();
    // 0.55 s lies past the third start and before a fourth at 0.75 s, so 3 x 200 are alive. This
    // needs a particle cap of at least 600, which the test leaves at its default.
    Frames(33);  // cycles start at 0, 0.25 and 0.5 s
    EXPECT_EQ(fx->AliveCount(), 600);
}

// Every case emits one particle, moves the emitter, then simulates one second, so the result shows
// which space the particle lives in. A turn of -90 swings the 90 degree direction to 0: x = 1 + 4
// = 5, while gravity still gives y = 2 - 1 = 1. The cases leave spread at its default and rely on
// that not bending the direction.
TEST_F(ParticleSystemTest, MotionFollowsSpeedDirectionAndGravityInEitherSpace) {
    struct Case {
        const char* name;
        ParticleSpace space;
        float emitterTurn;
        Vec2 moveEmitterBy;
        Vec2 expectedWorld;  // after one second
    };
    // Straight up at 4 units a second from (1, 2), gravity 2 down: y = 2 + 4 - 1.
    const Case cases[] = {
        {"world space", ParticleSpace::World, 0, {0, 0}, {1, 5}},
        {"world space leaves the emitter behind", ParticleSpace::World, 0, {10, 0}, {1, 5}},
        {"local space follows the emitter", ParticleSpace::Local, 0, {10, 0}, {11, 5}},
        {"a turned emitter turns the cone", ParticleSpace::World, -90, {0, 0}, {5, 1}},
        {"gravity stays downwards in a turned local space", ParticleSpace::Local, -90, {0, 0}, {5, 1}},
    };
    for (const Case& c : cases) {
        fx->StopAndClear();
        emitterObject->transform().SetPosition({1, 2, 0});
        emitterObject->transform().SetEulerAngles({0, 0, c.emitterTurn});
        fx->simulationSpace = c.space;
        fx->startSpeed = 4;
        fx->direction = 90;
        fx->gravity = {0, -2};
        fx->startLifetime = 5;
        fx->Emit(1);
        // The move has to follow Emit: a world-space particle stays at its starting x of 1, a
        // local one is carried along to 11.
        emitterObject->transform().SetPosition({1 + c.moveEmitterBy.x, 2 + c.moveEmitterBy.y, 0});
        // Fine steps: the integration error stays well under the tolerance.
        for (int i = 0; i < 600; ++i) fx->Simulate(1.0f / 600);
        ASSERT_EQ(fx->AliveCount(), 1) << c.name;
        // Positions are stored in simulation space, so they are converted before both spaces can
        // be compared with one expected value.
        const Vec2 world = fx->SimulationToWorld().Apply(fx->Particles()[0].position);
        EXPECT_NEAR(world.x, c.expectedWorld.x, 0.01f) << c.name;
        EXPECT_NEAR(world.y, c.expectedWorld.y, 0.01f) << c.name;
    }
    emitterObject->transform().SetEulerAngles({0, 0, 0});

    // The spread keeps every direction inside the cone, and uses it.
    fx->StopAndClear();
    fx->simulationSpace = ParticleSpace::World;
    fx->gravity = {0, 0};
    // The spread is the full width of the cone: 60 around direction 90 gives 60 to 120 degrees.
    fx->spread = 60;
    // Velocities are read without simulating, so they are the starting ones, at the speed of 4
    // left from the cases above.
    fx->Emit(300);
    float lo = 180, hi = 0;
    for (const auto& p : fx->Particles()) {
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * kRad2Deg;
        EXPECT_NEAR(std::hypot(p.velocity.x, p.velocity.y), 4.0f, 1e-4f);
        lo = std::min(lo, angle);
        hi = std::max(hi, angle);
    }
    EXPECT_GE(lo, 60.0f - 1e-3f);
    EXPECT_LE(hi, 120.0f + 1e-3f);
    // Staying inside the cone is not enough, since a narrower one would too. Some of the 300 must
    // also fall within 5 degrees of each edge.
    EXPECT_LT(lo, 65.0f);
    EXPECT_GT(hi, 115.0f);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverTheLife) {
    fx->startLifetime = 2;
    fx->startSize = 0.5f;
    fx->startColor = Color(1, 1, 1, 1);
    fx->SetColorOverLifetime(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    fx->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
    fx->Emit(1);
    // One second of a two-second life puts both the colour blend and the size curve at 0.5, where
    // the curve from 1 to 3 gives 2.
    fx->Simulate(1.0f);
    ASSERT_EQ(fx->AliveCount(), 1);
    const auto& p = fx->Particles()[0];
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.size, 1.0f, 1e-3f);  // 0.5 x 2 at half the life
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishStopAndClearRemovesThem) {
    fx->rateOverTime = 30;
    fx->startLifetime = 1;
    fx->Play();
    // Taken after Play, which reserves the pool. A later reallocation would change this address.
    const ParticleSystem::Particle* pool = fx->Particles().data();
    Frames(30);
    EXPECT_EQ(fx->Particles().data(), pool) << "emitting stays inside the pool reserved at Play";
    const int alive = fx->AliveCount();
    // Half a second at 30 a second makes 15; one less is allowed for rounding.
    EXPECT_GE(alive, 14);
    fx->Stop();
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsPlaying());
    Frames(1);
    EXPECT_EQ(fx->AliveCount(), alive) << "no new ones, none cut short";
    // 61 frames after Stop, even the newest particle has outlived its one second.
    Frames(60);
    EXPECT_EQ(fx->AliveCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());

    fx->Play();
    Frames(30);
    EXPECT_GT(fx->AliveCount(), 0);
    fx->StopAndClear();
    EXPECT_EQ(fx->AliveCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());
    // Further frames show that clearing also ended emission, not just the particles present.
    Frames(5);
    EXPECT_EQ(fx->AliveCount(), 0);
}

TEST_F(ParticleSystemTest, ASeedRepeatsTheSameParticles) {
    // Plays the same effect for 0.75 s and flattens the survivors into floats. Comparing two
    // results therefore checks count, order and exact values together. The seed is set between the
    // clear and Play, so each run starts its random sequence afresh.
    auto run = [&](std::optional<std::uint32_t> seed) {
        fx->StopAndClear();
        fx->randomSeed = seed;
        fx->rateOverTime = 40;
        fx->bursts = {{0, 25}};
        fx->startLifetime = {0.2f, 3};
        fx->startSpeed = {1, 6};
        fx->startSize = {0.1f, 0.4f};
        fx->startRotation = {0, 360};
        fx->spread = 90;
        fx->Play();
        Frames(45);
        std::vector<float> out;
        for (const auto& p : fx->Particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.rotation, p.size, p.lifetime});
        return out;
    };
    const std::vector<float> first = run(11u);
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(11u), first);
    EXPECT_NE(run(12u), first);
    // Unseeded systems follow the shared stream, which tests seed.
    Random::Seed(5);
    const std::vector<float> shared = run(std::nullopt);
    Random::Seed(5);
    EXPECT_EQ(run(std::nullopt), shared);
}

TEST_F(ParticleSystemTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    auto* other = GameObject::Create("Paused")->AddComponent<ParticleSystem>();
    other->rateOverTime = 0;
    // Both systems get the same settings, so only the time mode can explain a difference.
    for (ParticleSystem* s : {fx, other}) {
        s->startLifetime = 1;
        s->startSpeed = 1;
        s->bursts = {{0, 5}};
    }
    fx->timeMode = ParticleTime::Unscaled;
    other->timeMode = ParticleTime::Scaled;
    Time::SetTimeScale(0);
    fx->Play();
    other->Play();
    Frames(30);
    EXPECT_EQ(fx->AliveCount(), 5);
    EXPECT_NEAR(fx->Particles()[0].age, 0.5f, 1e-3f);
    EXPECT_EQ(other->AliveCount(), 0) << "scaled time has not reached even the first burst";
    // 61 unscaled frames exceed the one-second life.
    Frames(31);
    EXPECT_EQ(fx->AliveCount(), 0);
    // The other system starts from its time zero, so a single scaled frame fires its burst.
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(other->AliveCount(), 5);
}

TEST_F(ParticleSystemTest, QuadsCarryPlaceTurnSizeColourAndTheSpriteRegion) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {10, 20, 40, 20};  // twice as wide as tall
    sprite->texture = nullptr;
    fx->sprite = sprite;
    fx->simulationSpace = ParticleSpace::Local;
    fx->lighting = ParticleLighting::Lit;
    fx->startSpeed = 0;
    fx->startSize = 2;
    fx->startRotation = 90;
    fx->startColor = Color(0, 1, 0, 0.5f);
    fx->startLifetime = 1;
    emitterObject->transform().SetPosition({3, 4, 0});
    // Emit alone is enough for a quad; the system is neither played nor simulated.
    fx->Emit(1);

    std::vector<Gfx::Quad> quads;
    const Affine2D view = Affine2D::TRS({100, 0}, 0, {10, 10});  // world to view pixels
    fx->AppendQuads(quads, view);
    ASSERT_EQ(quads.size(), 1u);
    const Gfx::Quad& q = quads[0];
    // A 2 x 1 quad turned a quarter: 1 wide, 2 tall around (3, 4), then x10 and +100 in x.
    const Vec2 expected[4] = {{135, 30}, {135, 50}, {125, 50}, {125, 30}};
    // Corners run bottom left, bottom right, top right, top left before the turn. The first, (-1,
    // -0.5), turns to (0.5, -1), lands at (3.5, 3) in the world and at (135, 30) in the view.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.corners[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(q.corners[i].y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(q.material, Gfx::Material::SpriteLit());
    EXPECT_EQ(q.color, Color(0, 1, 0, 0.5f));
    EXPECT_EQ(q.uv, sprite->UvRect());
}

}  // namespace
