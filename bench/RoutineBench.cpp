// 2,600 routines that each wait a frame, against 2,600 plain delayed calls that each wait a
// frame (re-armed from inside themselves), one frame per iteration. The ratio benchmark reports
// routine time / delayed-call time per frame (goal: at most 3), and, for scale, routine time /
// the time of 2,600 delayed calls that only wait (none due).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace {

// CPU time of this thread: other programs on a busy machine do not count against either side.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    static duration now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    }
};

constexpr int kCount = 2600;
constexpr float kFrame = 1.0f / 60.0f;

class Waiter : public Engine::Component {
public:
    std::uint64_t* resumes = nullptr;
    Engine::Routine Loop() {
        for (;;) {
            co_await Engine::NextFrame{};
            ++*resumes;
        }
    }
};

struct RoutineSide {
    Engine::World world;
    std::uint64_t resumes = 0;
    RoutineSide() {
        for (int i = 0; i < kCount; ++i) {
            auto* w = Engine::GameObject::Create("waiter")->AddComponent<Waiter>();
            w->resumes = &resumes;
            w->StartRoutine(w->Loop());
        }
        world.Step(kFrame);
    }
};

// Each call waits one frame and asks for itself again.
struct DelayedCallSide {
    Engine::World world;
    std::uint64_t calls = 0;
    std::function<void()> again;
    DelayedCallSide() {
        again = [this] {
            ++calls;
            Engine::Scheduler::DelayedCall(0, again);
        };
        for (int i = 0; i < kCount; ++i) Engine::Scheduler::DelayedCall(0, again);
        world.Step(kFrame);
    }
};

// The cheapest kind of waiting: delayed calls far from due, only looked at each frame.
struct PendingCallSide {
    Engine::World world;
    PendingCallSide() {
        for (int i = 0; i < kCount; ++i) Engine::Scheduler::DelayedCall(1.0e6f, [] {});
        world.Step(kFrame);
    }
};

void BM_DelayedCalls2600Pending(benchmark::State& state) {
    PendingCallSide side;
    for (auto _ : state) side.world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_DelayedCalls2600Pending)->Unit(benchmark::kMicrosecond);

void BM_Routines2600WaitingAFrame(benchmark::State& state) {
    RoutineSide side;
    for (auto _ : state) side.world.Step(kFrame);
    state.SetItemsProcessed(static_cast<std::int64_t>(side.resumes));
}
BENCHMARK(BM_Routines2600WaitingAFrame)->Unit(benchmark::kMicrosecond);

void BM_DelayedCalls2600WaitingAFrame(benchmark::State& state) {
    DelayedCallSide side;
    for (auto _ : state) side.world.Step(kFrame);
    state.SetItemsProcessed(static_cast<std::int64_t>(side.calls));
}
BENCHMARK(BM_DelayedCalls2600WaitingAFrame)->Unit(benchmark::kMicrosecond);

// Times as many frames of each side as the run takes (one world at a time, since the static
// calls reach the current one), and reports the ratio of the two.
void BM_RoutineToDelayedCallRatio(benchmark::State& state) {
    using Clock = ThreadClock;
    Clock::duration routineTime{}, delayedTime{}, pendingTime{};
    std::int64_t frames = 0;
    {
        RoutineSide side;
        const auto t0 = Clock::now();
        for (auto _ : state) {
            side.world.Step(kFrame);
            ++frames;
        }
        routineTime = Clock::now() - t0;
    }
    {
        DelayedCallSide side;
        const auto t0 = Clock::now();
        for (std::int64_t i = 0; i < frames; ++i) side.world.Step(kFrame);
        delayedTime = Clock::now() - t0;
    }
    {
        PendingCallSide side;
        const auto t0 = Clock::now();
        for (std::int64_t i = 0; i < frames; ++i) side.world.Step(kFrame);
        pendingTime = Clock::now() - t0;
    }
    const auto us = [frames](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(std::max<std::int64_t>(1, frames));
    };
    const double ratio = us(routineTime) / std::max(1e-9, us(delayedTime));
    state.counters["routine_us_per_frame"] = us(routineTime);
    state.counters["delayed_us_per_frame"] = us(delayedTime);
    const double pendingRatio = us(routineTime) / std::max(1e-9, us(pendingTime));
    state.counters["pending_us_per_frame"] = us(pendingTime);
    state.counters["ratio"] = ratio;
    state.counters["ratio_to_pending"] = pendingRatio;
    state.SetLabel(ratio <= 3 ? "routines/delayed calls within the 3x goal" : "routines/delayed calls OVER the 3x goal");
}
BENCHMARK(BM_RoutineToDelayedCallRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
