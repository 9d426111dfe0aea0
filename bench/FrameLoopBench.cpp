// The frame loop's dispatch of per-frame steps against a plain loop of virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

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
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace
