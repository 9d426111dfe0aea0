// The reward burst: every particle reports its arrival at the attractor, the last one also
// reports the end, and a burst can be replaced or stopped without stray reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/UIParticles.h"

using namespace Engine;

namespace {

class UIParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* emitterObject = GameObject::Create("Emitter");
        emitterObject->transform().SetPosition({10, 20, 0});
        emitter = emitterObject->AddComponent<UIParticles>();
        auto* target = GameObject::Create("Counter");
        target->transform().SetPosition({500, 300, 0});
        emitter->attractor = target;
        emitter->flightTime = 0.5f;
        emitter->emissionSpread = 0.3f;
        arrivedSub = emitter->onParticleArrived.Subscribe([this] {
            ++arrived;
            arrivedAtEnd = allArrived;  // stays false unless a report follows the end
        });
        allSub = emitter->onAllArrived.Subscribe([this] { ++allArrived; });
    }
    void Run(float seconds, float dt = 1.f / 60.f) {
        for (float t = 0; t < seconds; t += dt) world.Step(dt);
    }

    World world;
    UIParticles* emitter = nullptr;
    int arrived = 0;
    int allArrived = 0;
    int arrivedAtEnd = 0;
    Subscription arrivedSub, allSub;
};

TEST_F(UIParticlesTest, EachParticleArrivesOnceAndTheLastEndsTheBurst) {
    for (int count : {0, 1, 7, 40}) {
        SCOPED_TRACE(count);
        arrived = allArrived = arrivedAtEnd = 0;
        emitter->SetBurst(count);
        emitter->Play();
        EXPECT_EQ(emitter->InFlight(), count);
        world.Step(0.25f);
        // None can arrive before its flight time is over.
        EXPECT_EQ(arrived, 0);
        Run(1.f);
        EXPECT_EQ(arrived, count);
        EXPECT_EQ(allArrived, 1);
        EXPECT_EQ(arrivedAtEnd, 0);
        EXPECT_FALSE(emitter->IsPlaying());
        for (const auto& p : emitter->Particles()) {
            EXPECT_NEAR(p.position.x, 500, 1e-3);
            EXPECT_NEAR(p.position.y, 300, 1e-3);
        }
        Run(0.5f);
        EXPECT_EQ(allArrived, 1);  // nothing more once the burst is over
    }
}

TEST_F(UIParticlesTest, ArrivalsComeOneAfterAnotherNotAllAtOnce) {
    emitter->SetBurst(10);
    emitter->Play();
    int frameWithMost = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const int before = arrived;
        world.Step(1.f / 60.f);
        frameWithMost = std::max(frameWithMost, arrived - before);
    }
    EXPECT_EQ(arrived, 10);
    EXPECT_LE(frameWithMost, 2);
}

TEST_F(UIParticlesTest, ReplayingOrStoppingDropsTheOldBurst) {
    emitter->SetBurst(5);
    emitter->Play();
    Run(0.6f);  // some have arrived
    const int early = arrived;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 5);
    emitter->SetBurst(3);
    emitter->Play();
    Run(1.f);
    EXPECT_EQ(arrived, early + 3);
    EXPECT_EQ(allArrived, 1);

    emitter->Play();
    emitter->Stop();
    Run(1.f);
    EXPECT_EQ(arrived, early + 3);
    EXPECT_EQ(allArrived, 1);
    EXPECT_EQ(emitter->InFlight(), 0);
}

TEST_F(UIParticlesTest, AMissingAttractorEndsAtTheEmitterAndNegativeBurstIsEmpty) {
    emitter->attractor = nullptr;
    emitter->SetBurst(-4);
    EXPECT_EQ(emitter->BurstCount(), 0);
    emitter->SetBurst(2);
    emitter->Play();
    Run(1.f);
    EXPECT_EQ(arrived, 2);
    for (const auto& p : emitter->Particles()) EXPECT_NEAR(p.position.x, 10, 1e-3);
}

}  // namespace

namespace {

TEST_F(UIParticlesTest, WithASpriteOnlyFlyingParticlesAreDrawn) {
    emitter->sprite = std::make_shared<Sprite>();
    emitter->SetBurst(6);
    emitter->Play();
    auto drawn = [&] {
        int n = 0;
        for (int i = 0; i < emitter->transform().childCount(); ++i)
            if (emitter->transform().GetChild(i)->gameObject().activeSelf()) ++n;
        return n;
    };
    EXPECT_EQ(drawn(), 1);  // the first leaves at once, the rest wait their turn
    world.Step(0.2f);
    EXPECT_GT(drawn(), 1);
    Run(1.f);
    EXPECT_EQ(drawn(), 0);
    // A smaller burst reuses the images it already has.
    emitter->SetBurst(2);
    emitter->Play();
    EXPECT_EQ(emitter->transform().childCount(), 6);
    emitter->Stop();
    EXPECT_EQ(drawn(), 0);
}

}  // namespace
