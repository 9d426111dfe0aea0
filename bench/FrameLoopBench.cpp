// The frame loop's dispatch of per-frame steps against a plain loop of virtual calls; the ratio
// benchmark reports world-step time / plain-loop time for the same number of frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace {

// Compares the cost of World::Step over 10000 components with that of a loop of virtual Update
// calls over as many plain objects. Spinner and PlainSpinner do the same addition, so the
// difference lies in the dispatch around it. Two benchmarks time each side alone; the third runs
// the world first, counts its frames, and replays that number on the plain loop.
class Spinner : public Engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

// Overrides no Update. With argument 1 it sits beside each Spinner, to show what components
// without per-frame work add to a step.
class Quiet : public Engine::Component {};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

constexpr int kCount = 10000;

void BM_WorldStepWithUpdatingComponents(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < kCount; ++i) {
        auto* go = Engine::GameObject::Create("s");
        go->AddComponent<Spinner>();
        if (state.range(0)) go->AddComponent<Quiet>();  // costs nothing per frame
    }
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WorldStepWithUpdatingComponents)->Arg(0)->Arg(1);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& item : items) item->Update();
        // Makes the compiler treat memory as read and changed here, so it cannot merge the
        // additions of successive frames.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

// Counts only the calling thread's CPU time, so time spent descheduled is left out, and so is work
// done on other threads.
std::chrono::nanoseconds ThreadCpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

void BM_WorldStepToPlainLoopRatio(benchmark::State& state) {
    std::int64_t frames = 0;
    std::chrono::nanoseconds worldTime{}, plainTime{};
    {
        Engine::World world;
        for (int i = 0; i < kCount; ++i) Engine::GameObject::Create("s")->AddComponent<Spinner>();
        world.Step(0.016f);
        const auto t0 = ThreadCpuNow();
        for (auto _ : state) {
            world.Step(0.016f);
            ++frames;
        }
        worldTime = ThreadCpuNow() - t0;
    }
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<PlainSpinner>());
    const auto t0 = ThreadCpuNow();
    // Runs outside the state loop, so the benchmark's own reported time covers the world steps;
    // the plain loop shows up only in the counters.
    for (std::int64_t f = 0; f < frames; ++f) {
        for (auto& item : items) item->Update();
        benchmark::ClobberMemory();
    }
    plainTime = ThreadCpuNow() - t0;
    const auto us = [frames](std::chrono::nanoseconds d) {
        // At least one frame is assumed, to avoid dividing by zero if the loop never ran.
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(std::max<std::int64_t>(1, frames));
    };
    state.counters["world_us_per_frame"] = us(worldTime);
    state.counters["plain_us_per_frame"] = us(plainTime);
    state.counters["ratio"] = us(worldTime) / std::max(1e-9, us(plainTime));
}
BENCHMARK(BM_WorldStepToPlainLoopRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
