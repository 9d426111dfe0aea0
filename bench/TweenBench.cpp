// One frame of 1,000 live Move tweens (the world has nothing else to do).
#include <benchmark/benchmark.h>

#include "engine/anim/Tween.h"
#include "engine/object/World.h"

namespace {

void BM_TweenFrame1000Moves(benchmark::State& state) {
    Engine::World world;
    constexpr int kTweens = 1000;
    for (int i = 0; i < kTweens; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Mover");
        // Endless yoyo: every tween stays live however many frames the run takes.
        Engine::Tween::Move(go->transform(), {static_cast<float>(i), 10, 0}, 2.0f)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(Engine::TweenManager::Current().ActiveCount());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenFrame1000Moves)->Unit(benchmark::kMicrosecond);

}  // namespace
