/*
 * Checks timed calls, sequences, routines and events by stepping a World through frames of fixed
 * length and looking at what ran, in which frame and in what order. Each test makes its World
 * first; calls, sequences and objects are then created without naming it. Timed work moves on only
 * inside Step, except that a routine runs up to its first wait inside StartRoutine. Work bound to
 * an object ends with that object, and the tests destroy owners midway to prove it. The event
 * tests use the World mainly for owners whose listeners must go with them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// gtest builds a new fixture for each test, so every test starts with its own World, at time zero
// and with nothing scheduled.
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
    // Five more frames show that the call runs once and does not repeat.
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(ClockTest, BoundCallsDieWithOwnerUnboundOnesDoNot) {
    GameObject* owner = GameObject::Create("owner");
    int bound = 0, unbound = 0;
    // The third argument binds the call to owner: once owner is destroyed the call is dropped,
    // although its time comes in the second frame.
    Scheduler::DelayedCall(0.15f, [&] { ++bound; }, owner);
    Ref<GameObject> ref(owner);
    // The Ref is captured by value and turns false when its object goes, where a raw pointer would
    // dangle. The counters are captured by reference and outlive the frames below.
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
    // Started before the one-frame sequence but finishing last: it is held by the handle of first,
    // not by its place in the order of starting.
    Sequence().WaitFor(first).Call([&] { order.push_back("after-first"); }).Start();
    Sequence().WaitFrames(1).Call([&] { order.push_back("one-frame"); }).Start();
    TaskHandle killed = Sequence().Wait(0.1f).Call([&] { order.push_back("killed"); }).Start();
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"one-frame", "first", "after-first"}));
}

TEST_F(ClockTest, UnscaledCallsIgnoreTimeScale) {
    // At scale 0 the scaled clock stands still, so a call due at 0.1 s never comes due; the
    // unscaled one still does.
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
    // With 0.1 s frames, the 0.2 s wait ends in frame 2 and the next wait in frame 3, which also
    // starts Child. Child ends in frame 4 and Body goes on in that same frame, so "child" and
    // "after-child" are logged together. log must be set before the routine starts, because
    // "begin" is written at once.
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
    // The test leaves this false, so Body stays parked in Until and is still running when its
    // owner is destroyed.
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
    // The condition of Until captures this, so testing it once more after the component is freed
    // would read dead memory. The log belongs to the test and can still be read.
    Destroy(go);
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    r = nullptr;
    Frames(2);  // nothing resumes into the freed component (ASan would tell)
    EXPECT_EQ(log.back(), "after-child");
}

// ---- waits that do not drift ----

// Frames of 0.125 s (exact in binary, so due times compare exactly). Each case records the
// frame of every mark; a wait counts from the moment it was asked for, and in a chain that is
// the due time of the wait before, not the later frame that noticed it.
struct DriftCase {
    // Also becomes part of the gtest name, so it must stay unique and hold only letters, digits
    // and spaces.
    const char* name;
    std::function<void(std::function<void()> mark)> start;
    // One entry for each mark, in order; a frame number appears twice when two marks fall in the
    // same frame.
    std::vector<std::int64_t> frames;
};

class Marker : public Component {
public:
    // Held by the component because the routine still calls it after the function that started it
    // has returned.
    std::function<void()> mark;
    Routine Twice(float first, float second) {
        co_await Seconds(first);
        mark();
        co_await Seconds(second);
        mark();
    }
    Routine Steps(float each, int count) {
        for (int i = 0; i < count; ++i) {
            co_await Seconds(each);
            mark();
        }
    }
    // The time scale is not changed in these cases, so unscaled waits must land on the same frames
    // as scaled ones.
    Routine Unscaled(float each, int count) {
        for (int i = 0; i < count; ++i) {
            co_await SecondsUnscaled(each);
            mark();
        }
    }
};

class WaitDrift : public ::testing::TestWithParam<DriftCase> {};

TEST_P(WaitDrift, WaitsCountFromWhenTheyWereAskedFor) {
    World world;
    std::vector<std::int64_t> got;
    GetParam().start([&] { got.push_back(Time::frameCount()); });
    // Twelve frames make 1.5 s, well past the last expected frame, so a mark too many or too late
    // shows up as well.
    for (int i = 0; i < 12; ++i) world.Step(0.125f);
    EXPECT_EQ(got, GetParam().frames) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Chains, WaitDrift,
    ::testing::Values(
        // 0.3 then 0.6: frames at 0.375 and 0.625 (counting the second from 0.375 gave 0.75).
        DriftCase{"sequence", [](auto mark) { Sequence().Wait(0.3f).Call(mark).Wait(0.3f).Call(mark).Start(); }, {3, 5}},
        DriftCase{"delayed call made by a delayed call",
                  [](auto mark) {
                      // The outer call runs at 0.375 but was due at 0.3, so the inner one is due
                      // at 0.6 and runs at 0.625. Counted from 0.375 it would be due at 0.675 and
                      // run in frame 6.
                      Scheduler::DelayedCall(0.3f, [mark] {
                          mark();
                          Scheduler::DelayedCall(0.3f, mark);
                      });
                  },
                  {3, 5}},
        DriftCase{"routine",
                  [](auto mark) {
                      auto* m = GameObject::Create("m")->AddComponent<Marker>();
                      m->mark = mark;
                      m->StartRoutine(m->Twice(0.3f, 0.3f));
                  },
                  {3, 5}},
        // Four waits of 0.05 end at 0.05, 0.1, 0.15, 0.2: two in each of the first two frames.
        DriftCase{"short sequence waits share frames",
                  [](auto mark) {
                      // The local s is gone before the first frame; once started, the steps run
                      // without it.
                      Sequence s;
                      for (int i = 0; i < 4; ++i) s.Wait(0.05f).Call(mark);
                      s.Start();
                  },
                  {1, 1, 2, 2}},
        DriftCase{"short routine waits share frames",
                  [](auto mark) {
                      auto* m = GameObject::Create("m")->AddComponent<Marker>();
                      m->mark = mark;
                      m->StartRoutine(m->Steps(0.05f, 4));
                  },
                  {1, 1, 2, 2}},
        DriftCase{"unscaled routine waits",
                  [](auto mark) {
                      auto* m = GameObject::Create("m")->AddComponent<Marker>();
                      m->mark = mark;
                      m->StartRoutine(m->Unscaled(0.3f, 2));
                  },
                  {3, 5}},
        // Never in the frame it was asked for, even when no time is owed.
        DriftCase{"zero waits take a frame each",
                  [](auto mark) { Sequence().Wait(0).Call(mark).Wait(0).Call(mark).Start(); }, {1, 2}},
        // A wait after a frame wait counts from that frame: 0.25 + 0.3 = 0.55, frame at 0.625.
        DriftCase{"after a frame wait", [](auto mark) { Sequence().WaitFrames(2).Wait(0.3f).Call(mark).Start(); }, {5}}),
    [](const ::testing::TestParamInfo<DriftCase>& info) {
        // gtest allows only letters, digits and underscores in a parameter's name.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(ClockTest, ADelayedCallAskedForBetweenFramesCountsFromThatTime) {
    Frames(1);  // t = 0.1
    int calls = 0;
    Scheduler::DelayedCall(0.25f, [&] { ++calls; });  // due 0.35
    // This reaches 0.3. A call counted from time zero would be due at 0.25 and would have run by
    // now.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);  // 0.4
    EXPECT_EQ(calls, 1);
}

// ---- many routines ----

class Waiter : public Component {
public:
    int* resumes = nullptr;
    // The wait comes before the count, so starting the routine adds nothing and each frame adds
    // exactly one.
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++*resumes;
        }
    }
    // childEnds can only rise by running past a wait in Child that has no end, so it must still be
    // 0 after the pair is stopped.
    Routine Parent(int* childEnds) {
        co_await Child(childEnds);
        ++*childEnds;
    }
    Routine Child(int* childEnds) {
        for (;;) co_await NextFrame{};
        ++*childEnds;
    }
};

TEST_F(ClockTest, ManyRoutinesStopByHandleByOwnerAndWithTheirParent) {
    int resumes = 0;
    std::vector<Waiter*> owners;
    std::vector<RoutineHandle> handles;
    for (int i = 0; i < 10; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->resumes = &resumes;
        owners.push_back(w);
        // Handle i * 3 + k belongs to owner i: 12 is the first of owner 4, 15 the first of owner
        // 5, and 29 the last of owner 9.
        for (int k = 0; k < 3; ++k) handles.push_back(w->StartRoutine(w->Loop()));
    }
    Frames(1);
    EXPECT_EQ(resumes, 30);
    handles[0].Stop();
    handles[29].Stop();
    owners[4]->StopAllRoutines();
    Destroy(&owners[5]->gameObject());
    resumes = 0;
    Frames(2);  // the destroy lands at the end of the first
    // 60 resumes for 30 routines over two frames, less 10 for the five stopped beforehand, less 3
    // for owner 5, whose routines still run in the first frame: 47.
    EXPECT_EQ(resumes, 2 * 30 - 2 * (2 + 3) - 3);
    EXPECT_FALSE(handles[0].IsRunning());
    EXPECT_TRUE(handles[1].IsRunning());
    EXPECT_FALSE(handles[12].IsRunning());
    EXPECT_FALSE(handles[15].IsRunning());
    EXPECT_EQ(world.routines().Count(), 30u - 2 - 3 - 3);

    int childEnds = 0;
    RoutineHandle parent = owners[0]->StartRoutine(owners[0]->Parent(&childEnds));
    const std::size_t withChild = world.routines().Count();
    // Parent runs into Child inside StartRoutine, so both count before any frame: 22 + 2 = 24.
    EXPECT_EQ(withChild, 30u - 8 + 2);
    parent.Stop();
    EXPECT_EQ(world.routines().Count(), withChild - 2) << "the child stops with its parent";
    Frames(1);
    EXPECT_EQ(childEnds, 0);
}

// ---- events ----

TEST(EventTest, OwnerBoundListenersGoWhenTheOwnerGoesAndDispatchSurvivesGrowth) {
    World world;
    Event<int> ev;
    // Watches are compared with this starting count, so any that already exist do not matter.
    const std::size_t watchesBefore = ObjectRegistry::Instance().WatchCount();
    GameObject* owner = GameObject::Create("o");
    int ownerCalls = 0;
    ev.Subscribe(*owner, [&](int) { ++ownerCalls; });
    // A second listener of the same owner, taken out by its id; the first must stay bound.
    const std::uint64_t removed = ev.Add([](int) {}, owner->GetId());
    ev.Remove(removed);
    EXPECT_EQ(ev.Count(), 1);
    DestroyImmediate(owner);
    EXPECT_EQ(ev.Count(), 0) << "dropped when the owner went, before any raise";
    EXPECT_EQ(ObjectRegistry::Instance().WatchCount(), watchesBefore);
    ev.Invoke(1);
    EXPECT_EQ(ownerCalls, 0);

    // A listener that adds many others while it is being called (the store grows under it),
    // then removes itself; the ones added wait for the next raise.
    std::vector<int> got;
    std::uint64_t self = 0;
    std::string tail(64, 'x');  // state captured by value: read after the store grew
    // self is captured by reference because its value is known only after Add returns.
    self = ev.Add([&, tail](int v) {
        for (int i = 0; i < 200; ++i) ev.Add([&got](int w) { got.push_back(w); });
        // The listener removes itself while it runs, yet its closure must live until the call
        // returns: the next line still reads tail, giving 2 * 64 = 128.
        ev.Remove(self);
        got.push_back(v * static_cast<int>(tail.size()));
    });
    ev.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{128}));
    got.clear();
    ev.Invoke(3);
    // Exactly the 200 added listeners; one more entry would mean that the first had not been
    // removed.
    EXPECT_EQ(got.size(), 200u);

    // Watches end with the event too.
    GameObject* second = GameObject::Create("second");
    {
        Event<> shortLived;
        shortLived.Subscribe(*second, [] {});
        EXPECT_EQ(ObjectRegistry::Instance().WatchCount(), watchesBefore + 1);
    }
    EXPECT_EQ(ObjectRegistry::Instance().WatchCount(), watchesBefore);
    const int count = ev.Count();
    // The id is taken before the object is destroyed, since the pointer cannot be used afterwards.
    const ObjectId gone = second->GetId();
    DestroyImmediate(second);
    ev.Add([](int) {}, gone);  // an owner already gone adds nothing
    EXPECT_EQ(ev.Count(), count);
}

TEST(EventTest, RemovalDuringDispatchAndScopedSubscriptions) {
    World world;
    Event<int> ev;
    std::vector<int> got;
    std::uint64_t second = 0;
    ev.Add([&](int v) {
        got.push_back(v);
        // second is captured by reference and filled in below, before the first raise. Raise 1
        // records 1, skips the removed listener's 10 and still reaches the third, which records
        // 100.
        ev.Remove(second);  // removes a later listener during the same dispatch
    });
    second = ev.Add([&](int v) { got.push_back(v * 10); });
    {
        Subscription s = ev.Subscribe([&](int v) { got.push_back(v * 100); });
        ev.Invoke(1);
    }
    // s has gone out of scope and taken its listener with it, so only the first one records this
    // raise.
    ev.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{1, 100, 2}));

    GameObject* owner = GameObject::Create("o");
    int ownerCalls = 0;
    ev.Subscribe(*owner, [&](int) { ++ownerCalls; });
    ev.Invoke(3);
    Destroy(owner);
    // Destroy takes effect during the step, so raise 3 reaches the owner's listener and raise 4
    // does not.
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
