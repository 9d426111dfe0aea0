// World particles: the cost of a frame's simulation step and of turning the live particles
// into quads, for a few thousand particles (a found-object burst and confetti at once).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/ParticleSystem.h"

namespace {

Engine::ParticleSystem* MakeConfetti(int alive) {
    auto* fx = Engine::GameObject::Create("Confetti")->AddComponent<Engine::ParticleSystem>();
    fx->maxParticles = alive;
    fx->rateOverTime = static_cast<float>(alive) / 2;  // lifetimes of 2 s keep about `alive` alive
    fx->startLifetime = {1.5f, 2.5f};
    fx->startSpeed = {2, 6};
    fx->spread = 120;
    fx->startRotation = {0, 360};
    fx->gravity = {0, -9.8f};
    fx->SetColorOverLifetime(Engine::Color(1, 0.8f, 0.2f, 1), Engine::Color(1, 0.2f, 0.6f, 0));
    fx->sizeOverLifetime = Engine::AnimationCurve::EaseInOut(0, 1, 1, 0.2f);
    fx->randomSeed = 3;
    fx->Play();
    return fx;
}

void BM_ParticleStep(benchmark::State& state) {
    Engine::World world;
    Engine::ParticleSystem* fx = MakeConfetti(static_cast<int>(state.range(0)));
    for (int i = 0; i < 180; ++i) world.Step(1.0f / 60);  // reach the steady count
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["alive"] = static_cast<double>(fx->AliveCount());
    state.SetItemsProcessed(state.iterations() * fx->AliveCount());
}
BENCHMARK(BM_ParticleStep)->Arg(1000)->Arg(5000);

void BM_ParticleQuads(benchmark::State& state) {
    Engine::World world;
    Engine::ParticleSystem* fx = MakeConfetti(static_cast<int>(state.range(0)));
    for (int i = 0; i < 180; ++i) world.Step(1.0f / 60);
    std::vector<Engine::Gfx::Quad> quads;
    const Engine::Affine2D view = Engine::Affine2D::TRS({640, 360}, 0, {100, 100});
    for (auto _ : state) {
        quads.clear();  // keeps its storage, as a renderer's frame buffer would
        fx->AppendQuads(quads, view);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(quads.size()));
}
BENCHMARK(BM_ParticleQuads)->Arg(1000)->Arg(5000);

}  // namespace
