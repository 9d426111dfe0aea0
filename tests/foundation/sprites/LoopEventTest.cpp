// The repeated event: when it is raised on a stepped clock, its delayed start, and stopping
// and restarting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "foundation/sprites/LoopEvent.h"

using namespace Engine;
using Game::Utils::LoopEvent;

namespace {

struct LoopEventTest : ::testing::Test {
    World world;
    std::vector<double> raisedAt;

    // Set up before its object comes alive, as a scene would have it.
    LoopEvent* Make(float wait, float startDelay = 0, bool waitForFirst = false, bool startOnCreation = true) {
        GameObject* go = GameObject::Create("Chimes");
        go->SetActive(false);
        auto* loop = go->AddComponent<LoopEvent>();
        loop->waitTimeBetweenExecutions = wait;
        loop->startDelay = startDelay;
        loop->waitForFirstExecution = waitForFirst;
        loop->startOnCreation = startOnCreation;
        loop->onExecute.Add([this] { raisedAt.push_back(world.clock().time); });
        go->SetActive(true);
        return loop;
    }
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "raise " << i;
}

// The wait is counted in whole frames: with 0.4 s frames a 1 s wait ends on the third frame,
// and the 0.2 s beyond it is dropped rather than carried into the next wait.
TEST_F(LoopEventTest, RaisesOnTheFirstFrameAtOrPastTheWaitAndDropsTheRest) {
    LoopEvent* first = Make(1);
    Steps(7, 0.4f);
    ExpectTimes(raisedAt, {0, 1.2, 2.4});

    first->StopLoop();
    raisedAt.clear();
    Make(1, 0, /*waitForFirst=*/true);
    Steps(7, 0.4f);
    ExpectTimes(raisedAt, {2.8 + 1.2, 2.8 + 2.4});
}

TEST_F(LoopEventTest, RaisesAtMostOncePerFrame) {
    LoopEvent* loop = Make(1, 0, true);
    Steps(3, 3.5f);  // each frame spans three waits
    EXPECT_EQ(raisedAt.size(), 3u);
    EXPECT_EQ(loop->currentTime, 0);

    Destroy(&loop->gameObject());
    raisedAt.clear();
    Make(0, 0, true);  // no wait: every frame
    Steps(4, 0.01f);
    EXPECT_EQ(raisedAt.size(), 4u);
}

TEST_F(LoopEventTest, AStartDelayBelowATenThousandthStartsAtOnceALongerOneWaits) {
    struct Case {
        float delay;
        std::vector<double> expected;  // over 4 frames of 0.25 s
    };
    const Case cases[] = {
        {0.00005f, {0}},
        {0.0001f, {0}},
        {0.5f, {0.5}},
        {0.6f, {0.75}},
    };
    for (const Case& c : cases) {
        World fresh;
        raisedAt.clear();
        GameObject* go = GameObject::Create("Delayed");
        go->SetActive(false);
        auto* loop = go->AddComponent<LoopEvent>();
        loop->startDelay = c.delay;
        loop->waitTimeBetweenExecutions = 10;
        loop->onExecute.Add([this, &fresh] { raisedAt.push_back(fresh.clock().time); });
        go->SetActive(true);
        EXPECT_EQ(loop->isActive, c.expected.front() == 0) << "delay " << c.delay;
        for (int i = 0; i < 4; ++i) fresh.Step(0.25f);
        EXPECT_TRUE(loop->isActive);
        ExpectTimes(raisedAt, c.expected);
    }
}

// The delayed start belongs to the clock, not to the object: it comes to an object that was
// switched off meanwhile, and does nothing at all to one that was destroyed.
// The delayed start belongs to the clock, not to the object: it comes to an object that was
// switched off meanwhile, and does nothing at all to one destroyed before it is due.
TEST_F(LoopEventTest, ADelayedStartOutlivesDeactivationButNotDestruction) {
    LoopEvent* asleep = Make(0.3f, 0.75f);
    LoopEvent* gone = Make(0.3f, 0.75f);
    int goneRaised = 0;
    gone->onExecute.Add([&goneRaised] { ++goneRaised; });
    world.Step(0.25f);
    asleep->gameObject().SetActive(false);
    Destroy(&gone->gameObject());
    world.Step(0.25f);  // freed at the end of this frame
    ASSERT_EQ(FindGameObject("Chimes"), nullptr);
    raisedAt.clear();
    Steps(4, 0.25f);
    EXPECT_TRUE(asleep->isActive);
    ExpectTimes(raisedAt, {0.75});  // its start; no frames of its own while switched off
    EXPECT_EQ(goneRaised, 0);
}

TEST_F(LoopEventTest, StopAndStartKeepTheTimeSinceTheLastRaise) {
    LoopEvent* loop = Make(1, 0, /*waitForFirst=*/true);
    Steps(2, 0.4f);  // 0.8 s counted
    loop->StopLoop();
    EXPECT_FALSE(loop->isActive);
    Steps(5, 0.4f);
    EXPECT_TRUE(raisedAt.empty());
    EXPECT_NEAR(loop->currentTime, 0.8f, 1e-6f);

    loop->StartLoop();  // no raise at once (waits for the first), and 0.2 s left to wait
    EXPECT_TRUE(raisedAt.empty());
    world.Step(0.4f);
    ExpectTimes(raisedAt, {3.2});

    loop->waitForFirstExecution = false;
    loop->StopLoop();
    loop->StartLoop();
    ExpectTimes(raisedAt, {3.2, 3.2});
    loop->StopLoop();
    loop->Execute();
    loop->Execute();
    EXPECT_EQ(raisedAt.size(), 4u) << "Execute raises whether or not the loop runs";
}

TEST_F(LoopEventTest, WithoutStartOnCreationItWaitsForStartLoop) {
    LoopEvent* loop = Make(0.5f, 0, false, /*startOnCreation=*/false);
    Steps(3, 0.5f);
    EXPECT_FALSE(loop->isActive);
    EXPECT_TRUE(raisedAt.empty());
    loop->StartLoop();
    Steps(2, 0.5f);
    ExpectTimes(raisedAt, {1.5, 2.0, 2.5});
}

}  // namespace
