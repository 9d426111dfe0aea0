// Circle queries over a full room of colliders: the grab path runs one or more per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {

using namespace Engine;

// 650 colliders (circles, boxes, concave polygons; turned, scaled, some flipped) spread over a
// 60 x 60 room, each under a parent like the items of a level.
void FillRoom(World&) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(0, 60), unit(0, 1);
    const std::vector<Vec2> l = {{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 1}};
    GameObject* room = GameObject::Create("room");
    for (int i = 0; i < 650; ++i) {
        GameObject* go = GameObject::Create("item" + std::to_string(i), &room->transform());
        go->transform().SetLocalPosition({pos(rng), pos(rng), 0});
        go->transform().SetLocalEulerAngles({0, 0, unit(rng) * 360});
        go->transform().SetLocalScale({(i % 5 == 0 ? -1.0f : 1.0f) * (0.5f + unit(rng)), 0.5f + unit(rng), 1});
        switch (i % 3) {
            case 0: go->AddComponent<CircleCollider2D>()->SetRadius(0.3f + unit(rng) * 0.5f); break;
            case 1: go->AddComponent<BoxCollider2D>()->SetSize({0.5f + unit(rng), 0.5f + unit(rng)}); break;
            default: go->AddComponent<PolygonCollider2D>()->SetPath(0, l); break;
        }
        if (i % 4 == 0) go->AddComponent<CircleCollider2D>()->SetIsTrigger(true);  // grab trigger
    }
}

void BM_OverlapCircle(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    FillRoom(world);
    const float radius = static_cast<float>(state.range(0)) / 100.0f;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(0, 60);
    std::vector<Vec2> points(1024);
    for (Vec2& p : points) p = {pos(rng), pos(rng)};
    std::array<Collider2D*, Physics2D::kMaxCircleResults> results{};
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        found += static_cast<std::size_t>(Physics2D::OverlapCircle(points[i++ & 1023], radius, results));
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
    state.counters["tested/query"] = static_cast<double>(Physics2D::Current().lastCandidateCount());
}
// Radius in hundredths of a unit.
BENCHMARK(BM_OverlapCircle)->Arg(1)->Arg(200);

// The same query while one item is dragged every frame: only that item's cache is rebuilt.
void BM_OverlapCircleWhileDragging(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    World world;
    FillRoom(world);
    GameObject* dragged = GameObject::Create("dragged");
    dragged->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    std::array<Collider2D*, Physics2D::kMaxCircleResults> results{};
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        const Vec2 p{30 + 20 * std::sin(t), 30 + 20 * std::cos(t)};
        dragged->transform().SetLocalPosition({p.x, p.y, 0});
        benchmark::DoNotOptimize(Physics2D::OverlapCircle(p, 2.0f, results));
    }
}
BENCHMARK(BM_OverlapCircleWhileDragging);

}  // namespace
