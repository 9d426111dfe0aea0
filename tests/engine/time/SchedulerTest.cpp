#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

struct ClockTest : ::testing::Test {
    World world;
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(ClockTest, DelayedCallRunsOnFirstFrameAtOrAfterDue) {
    int calls = 0;
    Scheduler::DelayedCall(0.25f, [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 0);  // 0.2 s
    Frames(1);
    EXPECT_EQ(calls, 1);  // 0.3 s
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ClockTest, BoundCallsDieWithOwnerUnboundOnesDoNot) {
    GameObject* owner = GameObject::Create("owner");
    int bound = 0, unbound = 0;
    Scheduler::DelayedCall(0.15f, [&] { ++bound; }, owner);
    Ref<GameObject> ref(owner);
    Scheduler::DelayedCall(0.15f, [&, ref] {
        ++unbound;
        EXPECT_FALSE(ref);  // the closure tests what it touches
    });
    Destroy(owner);
    Frames(3);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(unbound, 1);
}

TEST_F(ClockTest, SequencesWaitForFramesSecondsAndOtherSequences) {
    std::vector<std::string> order;
    TaskHandle first = Sequence().Wait(0.3f).Call([&] { order.push_back("first"); }).Start();
    Sequence().WaitFor(first).Call([&] { order.push_back("after-first"); }).Start();
    Sequence().WaitFrames(1).Call([&] { order.push_back("one-frame"); }).Start();
    TaskHandle killed = Sequence().Wait(0.1f).Call([&] { order.push_back("killed"); }).Start();
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"one-frame", "first", "after-first"}));
}

TEST_F(ClockTest, UnscaledCallsIgnoreTimeScale) {
    world.clock().timeScale = 0;
    int scaled = 0, unscaled = 0;
    Scheduler::DelayedCall(0.1f, [&] { ++scaled; });
    Scheduler::DelayedCall(0.1f, [&] { ++unscaled; }, nullptr, true);
    Frames(3);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
}

class Runner : public Component {
public:
    std::vector<std::string>* log = nullptr;
    Routine Body() {
        log->push_back("begin");
        co_await Seconds(0.2f);
        log->push_back("after-seconds");
        co_await NextFrame{};
        log->push_back("next-frame");
        co_await Child();
        log->push_back("after-child");
        co_await Until([this] { return ready; });
        log->push_back("done");
    }
    Routine Child() {
        co_await NextFrame{};
        log->push_back("child");
    }
    bool ready = false;
};

TEST_F(ClockTest, RoutinesStepFrameByFrameAndStopWithOwner) {
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>();
    r->log = &log;
    RoutineHandle h = r->StartRoutine(r->Body());
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));  // first step runs inside the call
    Frames(1);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "after-seconds");
    Frames(1);
    EXPECT_EQ(log.back(), "next-frame");
    Frames(1);
    EXPECT_EQ(log.back(), "after-child");
    Frames(3);
    EXPECT_EQ(log.back(), "after-child");
    EXPECT_TRUE(h.IsRunning());
    Destroy(go);
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    r = nullptr;
    Frames(2);  // nothing resumes into the freed component (ASan would tell)
    EXPECT_EQ(log.back(), "after-child");
}

TEST(EventTest, RemovalDuringDispatchAndScopedSubscriptions) {
    World world;
    Event<int> ev;
    std::vector<int> got;
    std::uint64_t second = 0;
    ev.Add([&](int v) {
        got.push_back(v);
        ev.Remove(second);  // removes a later listener during the same dispatch
    });
    second = ev.Add([&](int v) { got.push_back(v * 10); });
    {
        Subscription s = ev.Subscribe([&](int v) { got.push_back(v * 100); });
        ev.Invoke(1);
    }
    ev.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{1, 100, 2}));

    GameObject* owner = GameObject::Create("o");
    int ownerCalls = 0;
    ev.Subscribe(*owner, [&](int) { ++ownerCalls; });
    ev.Invoke(3);
    Destroy(owner);
    world.Step(0.1f);
    ev.Invoke(4);
    EXPECT_EQ(ownerCalls, 1);

    // A subscription that outlives its event is harmless.
    Subscription late;
    {
        Event<> shortLived;
        late = shortLived.Subscribe([] {});
    }
    late.Reset();
}

}  // namespace
