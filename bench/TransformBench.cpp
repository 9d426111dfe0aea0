// Reading the world positions of 650 items three levels deep (room, shelf, item) while one in
// ten moves each frame, against reading their local positions under the same moves. The ratio
// benchmark reports world-read time / local-read time per frame (goal: at most 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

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

constexpr int kRooms = 5, kShelvesPerRoom = 13, kItemsPerShelf = 10;  // 650 items

struct Scene650 {
    Engine::World world;
    std::vector<Engine::Transform*> items;
    int frame = 0;
    Scene650() {
        for (int r = 0; r < kRooms; ++r) {
            auto* room = Engine::GameObject::Create("room");
            room->transform().SetLocalPosition({r * 20.0f, 0, 0});
            room->transform().SetLocalEulerAngles({0, 0, 5.0f * r});
            for (int s = 0; s < kShelvesPerRoom; ++s) {
                auto* shelf = Engine::GameObject::Create("shelf", &room->transform());
                shelf->transform().SetLocalPosition({0, s * 1.5f, 0});
                shelf->transform().SetLocalScale({s % 3 == 0 ? -1.0f : 1.0f, 1, 1});
                for (int i = 0; i < kItemsPerShelf; ++i) {
                    auto* item = Engine::GameObject::Create("item", &shelf->transform());
                    item->transform().SetLocalPosition({i * 0.8f, 0.2f, 0});
                    items.push_back(&item->transform());
                }
            }
        }
    }
    // One in ten items moves: a different tenth each frame.
    void MoveATenth() {
        const int phase = frame++ % 10;
        for (std::size_t i = static_cast<std::size_t>(phase); i < items.size(); i += 10) {
            Engine::Vec3 p = items[i]->localPosition();
            p.y = 0.2f + 0.01f * static_cast<float>(frame % 7);
            items[i]->SetLocalPosition(p);
        }
    }
    // Each read gathers the positions into a buffer, as a draw or query pass would.
    std::vector<Engine::Vec3> out = std::vector<Engine::Vec3>(static_cast<std::size_t>(kRooms * kShelvesPerRoom * kItemsPerShelf));
    void ReadWorld() {
        Engine::Vec3* o = out.data();
        for (const Engine::Transform* t : items) *o++ = t->position();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    void ReadLocal() {
        Engine::Vec3* o = out.data();
        for (const Engine::Transform* t : items) *o++ = t->localPosition();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
};

void BM_WorldPositions650ATenthMoving(benchmark::State& state) {
    Scene650 scene;
    for (auto _ : state) {
        scene.MoveATenth();
        scene.ReadWorld();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.items.size()));
}
BENCHMARK(BM_WorldPositions650ATenthMoving);

void BM_LocalPositions650ATenthMoving(benchmark::State& state) {
    Scene650 scene;
    for (auto _ : state) {
        scene.MoveATenth();
        scene.ReadLocal();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.items.size()));
}
BENCHMARK(BM_LocalPositions650ATenthMoving);

void BM_WorldToLocalReadRatio(benchmark::State& state) {
    using Clock = ThreadClock;
    Clock::duration worldTime{}, localTime{};
    std::int64_t frames = 0;
    {
        Scene650 scene;
        const auto t0 = Clock::now();
        for (auto _ : state) {
            scene.MoveATenth();
            scene.ReadWorld();
            ++frames;
        }
        worldTime = Clock::now() - t0;
    }
    {
        Scene650 scene;
        const auto t0 = Clock::now();
        for (std::int64_t i = 0; i < frames; ++i) {
            scene.MoveATenth();
            scene.ReadLocal();
        }
        localTime = Clock::now() - t0;
    }
    const auto us = [frames](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(std::max<std::int64_t>(1, frames));
    };
    const double ratio = us(worldTime) / std::max(1e-9, us(localTime));
    state.counters["world_us_per_frame"] = us(worldTime);
    state.counters["local_us_per_frame"] = us(localTime);
    state.counters["ratio"] = ratio;
    state.SetLabel(ratio <= 2 ? "world/local reads within the 2x goal" : "world/local reads OVER the 2x goal");
}
BENCHMARK(BM_WorldToLocalReadRatio);

}  // namespace
