// The footstep trail: one footprint per step's length walked, right and left in turn, beside
// the path and turned with the walker; a trail without an emitter still keeps its rhythm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "foundation/motion/FootstepTrail.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/motion/IParticleEmitter.h"
#include "foundation/motion/ParticleSystemEmitter.h"

using namespace Engine;
using namespace Quellis::Utils::Effects;

namespace {

class RecordingEmitter : public Component, public IParticleEmitter {
public:
    std::vector<ParticleEmitParams> emitted;
    void Emit(const ParticleEmitParams& params) override { emitted.push_back(params); }
};

struct FootstepTrailTest : ::testing::Test {
    World world;

    FootstepTrail* MakeWalker(GameObject*& go, RecordingEmitter*& emitter) {
        go = GameObject::Create("Walker");
        go->SetActive(false);
        emitter = go->AddComponent<RecordingEmitter>();
        auto* trail = go->AddComponent<FootstepTrail>();
        go->SetActive(true);
        return trail;
    }
};

TEST_F(FootstepTrailTest, AStraightWalkLeavesAFootprintEachStepRightThenLeft) {
    GameObject* go = nullptr;
    RecordingEmitter* emitter = nullptr;
    FootstepTrail* trail = MakeWalker(go, emitter);
    EXPECT_EQ(trail->target.Get(), go);
    EXPECT_FLOAT_EQ(trail->sqrDistancePerStep, 0.49f);
    EXPECT_EQ(dynamic_cast<RecordingEmitter*>(trail->particles.Get()), emitter);

    // Up the screen in eighths (exact in binary): right is +x.
    for (int i = 1; i <= 24; ++i) {
        go->transform().SetPosition({0, 0.125f * static_cast<float>(i), 0});
        world.Step(1.0f / 60);
    }
    ASSERT_EQ(emitter->emitted.size(), 4u);
    const float ys[] = {0.75f, 1.5f, 2.25f, 3.0f};
    const float xs[] = {0.5f, -0.5f, 0.5f, -0.5f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(emitter->emitted[i].position.x, xs[i], 1e-5f) << i;
        EXPECT_FLOAT_EQ(emitter->emitted[i].position.y, ys[i]) << i;
    }
    EXPECT_EQ(trail->lastDir, 1);
    EXPECT_FLOAT_EQ(trail->lastEmitPosition.y, 3.0f);
}

TEST_F(FootstepTrailTest, AStepMustBeLongerThanTheStepLength) {
    GameObject* go = GameObject::Create("Walker");
    go->SetActive(false);
    auto* emitter = go->AddComponent<RecordingEmitter>();
    go->AddComponent<FootstepTrail>()->distancePerStep = 0.75f;
    go->SetActive(true);
    go->transform().SetPosition({0, 0.75f, 0});  // exactly one step's length: not yet
    world.Step(1.0f / 60);
    EXPECT_TRUE(emitter->emitted.empty());
    go->transform().SetPosition({0, 0.875f, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(emitter->emitted.size(), 1u);
}

TEST_F(FootstepTrailTest, FootprintsSitBesideThePathAndTurnWithTheTarget) {
    GameObject* go = nullptr;
    RecordingEmitter* emitter = nullptr;
    FootstepTrail* trail = MakeWalker(go, emitter);
    GameObject* body = GameObject::Create("Body");
    body->transform().SetEulerAngles({0, 180, 0});
    trail->SetTarget(body);
    go->transform().SetEulerAngles({0, 0, 90});  // its x axis, its right, now points along +y
    go->transform().SetPosition({1, 0, 0});
    world.Step(1.0f / 60);
    ASSERT_EQ(emitter->emitted.size(), 1u);
    // The x axis turned a quarter: the right-hand footprint lies along +y from the walker.
    EXPECT_NEAR(emitter->emitted[0].position.x, 1, 1e-5f);
    EXPECT_NEAR(emitter->emitted[0].position.y, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(emitter->emitted[0].rotation, 180);
}

TEST_F(FootstepTrailTest, AStandingWalkerLeavesNothingAndNoEmitterIsHarmless) {
    GameObject* go = GameObject::Create("Ghost");
    auto* trail = go->AddComponent<FootstepTrail>();
    EXPECT_FALSE(trail->particles);
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(trail->lastDir, 1);
    go->transform().SetPosition({0, 1, 0});
    world.Step(1.0f / 60);
    EXPECT_EQ(trail->lastDir, -1);  // the step still counts
}

}  // namespace

// The same walk through the engine's particle system: each footprint is a live particle where
// the trail put it, turned as it asked.
TEST(FootstepTrailParticlesTest, FootprintsBecomeParticlesWhereTheTrailPutsThem) {
    World world;
    GameObject* go = GameObject::Create("Walker");
    go->SetActive(false);
    auto* system = go->AddComponent<ParticleSystem>();
    system->rateOverTime = 0;
    system->startSpeed = 0;
    system->startLifetime = 10;
    system->randomSeed = 1;
    go->AddComponent<ParticleSystemEmitter>();
    go->AddComponent<FootstepTrail>();
    go->SetActive(true);
    go->transform().SetEulerAngles({0, 30, 90});  // walking up: "right" is +y
    for (int step = 1; step <= 3; ++step) {
        go->transform().SetPosition({0, 0.8f * static_cast<float>(step), 0});
        world.Step(0.1f);
    }
    const auto particles = system->Particles();
    ASSERT_EQ(particles.size(), 3u);
    const float expected[3][2] = {{0, 0.8f + 0.5f}, {0, 1.6f - 0.5f}, {0, 2.4f + 0.5f}};
    for (std::size_t i = 0; i < particles.size(); ++i) {
        EXPECT_NEAR(particles[i].position.x, expected[i][0], 1e-4f) << i;
        EXPECT_NEAR(particles[i].position.y, expected[i][1], 1e-4f) << i;
        EXPECT_NEAR(particles[i].rotation, 30, 1e-3f) << i;
    }
}
