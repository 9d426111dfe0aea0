// The renderer at the size of a full level: 650 items at 1280x720, headless.
//
// Sprites: 40 different item sprites packed on one atlas page (40 regions of one texture),
// a shelf in a sorting group whose items are cut by a mask, unlit decorations on the ground
// layer under lit items, two point lights and a colour filter. The sprites must go out in at
// most 8 draw calls (the light buffer and the grading pass are counted apart), and the main
// thread's CPU time for the frame (gather, sort, batch, hand to the driver) at most twice that
// of the same scene where every item shares one sprite.
//
// Lights: 650 lit items under 8 point lights against the same frame with no light: frame time
// (the driver's work included) at most 1.5x.
//
// Each ratio is measured in one run, the two sides in turns, and printed as "ratio ...".
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchDevice.h"
#include "engine/base/Log.h"
#include "engine/gfx/ColorLookup.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace Engine;

constexpr int kItems = 650;

using Bench::Device;

// One 512x512 page with 40 item pictures (discs of different colours and sizes) in an 8x5
// grid of 64x64 cells.
std::vector<std::shared_ptr<Sprite>> AtlasSprites() {
    const int w = 512, h = 320, cell = 64;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<Rect> rects;
    for (int i = 0; i < 40; ++i) {
        const int cx = (i % 8) * cell, cy = (i / 8) * cell;
        const float r = 18.0f + static_cast<float>(i % 5) * 3.0f;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const float d = std::hypot(x + 0.5f - cell / 2.0f, y + 0.5f - cell / 2.0f);
                const float a = std::clamp(r - d, 0.0f, 1.0f);
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(cy + y) * w + cx + x) * 4];
                p[0] = static_cast<std::uint8_t>((60 + i * 37 % 190) * a);
                p[1] = static_cast<std::uint8_t>((40 + i * 53 % 200) * a);
                p[2] = static_cast<std::uint8_t>((80 + i * 71 % 170) * a);
                p[3] = static_cast<std::uint8_t>(255 * a);
            }
        // Rows of the picture count from the top; sprite regions from the bottom.
        rects.push_back({static_cast<float>(cx), static_cast<float>(h - cy - cell), static_cast<float>(cell),
                         static_cast<float>(cell)});
    }
    auto page = Gfx::Texture::FromPixels(w, h, rgba.data(), true);
    for (const Rect& r : rects) sprites.push_back(Sprite::FromTexture(page, r, {0.5f, 0.5f}, 64));
    return sprites;
}

struct Frame {
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
};

void MakeCamera(Frame& f) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -10});
    f.camera = go->AddComponent<Camera>();
    f.camera->SetOrthographicSize(5);
}

// The level under root: 130 unlit ground decorations, 460 lit items on Default, a shelf of 60
// lit items cut by a mask in its own sorting group, and two point lights. sprites[i % size]
// picks each item's picture.
void BuildLevel(Transform* root, const std::vector<std::shared_ptr<Sprite>>& sprites) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.7f, 4.7f), s(0.4f, 1.0f);
    std::uniform_int_distribution<int> order(0, 4);
    auto item = [&](int i, Transform* parent) {
        GameObject* go = GameObject::Create("item" + std::to_string(i), parent);
        go->transform().SetPosition({x(rng), y(rng), 0});
        const float k = s(rng);
        go->transform().SetLocalScale({(i % 7 == 0 ? -k : k), k, 1});
        SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
        return sr;
    };
    int i = 0;
    for (; i < 130; ++i) {
        SpriteRenderer* sr = item(i, root);
        sr->SetSortingLayerName("Ground");
        sr->SetSortingOrder(order(rng));
    }
    GameObject* shelf = GameObject::Create("shelf", root);
    shelf->AddComponent<SortingGroup>()->SetSortingOrder(10);
    GameObject* window = GameObject::Create("shelf window", &shelf->transform());
    window->transform().SetLocalScale({6, 3, 1});
    SpriteMask* mask = window->AddComponent<SpriteMask>();
    mask->SetSprite(sprites[0]);
    mask->SetScope(SpriteMaskScope::OwnSortingGroup);
    for (; i < 190; ++i) {
        SpriteRenderer* sr = item(i, &shelf->transform());
        sr->SetMaterial(SpriteMaterial::Lit);
        sr->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        sr->SetSortingOrder(order(rng));
    }
    for (; i < kItems; ++i) {
        SpriteRenderer* sr = item(i, root);
        sr->SetMaterial(SpriteMaterial::Lit);
        sr->SetSortingOrder(order(rng));
        if (i % 50 == 0) sr->SetReplacementValue(1);  // highlighted: rides in the vertices
    }
    for (int l = 0; l < 2; ++l) {
        GameObject* go = GameObject::Create("light", root);
        go->transform().SetPosition({l ? 4.0f : -4.0f, 1, 0});
        go->AddComponent<Light2D>()->SetRadii(1, 5);
    }
}

// A world and camera with a dim ambient light and a colour filter.
Frame LevelFrame() {
    Frame f;
    f.world = std::make_unique<World>();
    MakeCamera(f);
    RenderSystem::SetAmbient(Color(0.4f, 0.4f, 0.5f, 1));
    f.camera->SetColorLookup(Gfx::ColorLookup::Identity(16));
    return f;
}

// 650 items under root, lit or not, with count point lights spread over the view.
void BuildLit(Transform* root, const std::vector<std::shared_ptr<Sprite>>& sprites, int lights, SpriteMaterial material) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.7f, 4.7f);
    for (int i = 0; i < kItems; ++i) {
        GameObject* go = GameObject::Create("item", root);
        go->transform().SetPosition({x(rng), y(rng), 0});
        SpriteRenderer* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
        sr->SetMaterial(material);
    }
    for (int l = 0; l < lights; ++l) {
        GameObject* go = GameObject::Create("light", root);
        go->transform().SetPosition({-7.0f + 2.0f * static_cast<float>(l), (l % 2 ? 2.0f : -2.0f), 0});
        Light2D* light = go->AddComponent<Light2D>();
        light->SetColor(Color(1, 0.85f, 0.6f, 1));
        light->SetRadii(0.5f, 3.5f);
    }
}

Frame LitFrame() {
    Frame f;
    f.world = std::make_unique<World>();
    MakeCamera(f);
    RenderSystem::SetAmbient(Color(0.3f, 0.3f, 0.35f, 1));
    return f;
}

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Waits for the driver so that frames do not pile up in its queue.
void Finish() { Gfx::gl::Finish(); }

struct Timing {
    double cpu = 0, wall = 0;
};

// Mean per frame of two scenes built under roots a and b of one world, measured in turns so
// that a change in the machine's load falls on both alike. After each switch one frame is
// drawn untimed (it sorts the queue again), then one timed.
void TimeInTurns(GameObject* a, GameObject* b, int n, Timing& ta, Timing& tb) {
    RenderSystem& rs = RenderSystem::Current();
    ta = tb = {};
    for (int i = 0; i < n + 2; ++i)
        for (GameObject* side : {a, b}) {
            (side == a ? b : a)->SetActive(false);
            side->SetActive(true);
            rs.Render();
            Finish();
            const double c0 = ThreadSeconds(), w0 = WallSeconds();
            rs.Render();
            const double c1 = ThreadSeconds();
            Finish();
            const double w1 = WallSeconds();
            if (i < 2) continue;  // warming up
            Timing& t = side == a ? ta : tb;
            t.cpu += (c1 - c0) / n;
            t.wall += (w1 - w0) / n;
        }
}

void Counters(benchmark::State& state) {
    const RenderSystem& rs = RenderSystem::Current();
    state.counters["sprite draws"] = rs.DrawCallsLastFrame();
    state.counters["light draws"] = rs.LightDrawCallsLastFrame();
    state.counters["grading draws"] = rs.GradingDrawCallsLastFrame();
    state.counters["quads"] = rs.QuadsLastFrame();
}

void RenderLoop(benchmark::State& state) {
    RenderSystem& rs = RenderSystem::Current();
    for (auto _ : state) {
        rs.Render();
        state.PauseTiming();
        Finish();
        state.ResumeTiming();
    }
    Counters(state);
}

void BM_SpritesAtlas40(benchmark::State& state) {
    if (!Device()) return state.SkipWithError("no graphics device");
    Frame f = LevelFrame();
    BuildLevel(&GameObject::Create("level")->transform(), AtlasSprites());
    RenderLoop(state);
}
BENCHMARK(BM_SpritesAtlas40)->Unit(benchmark::kMicrosecond);

void BM_SpritesOneTexture(benchmark::State& state) {
    if (!Device()) return state.SkipWithError("no graphics device");
    Frame f = LevelFrame();
    BuildLevel(&GameObject::Create("level")->transform(), {AtlasSprites()[0]});
    RenderLoop(state);
}
BENCHMARK(BM_SpritesOneTexture)->Unit(benchmark::kMicrosecond);

void BM_SpritesRatio(benchmark::State& state) {
    if (!Device()) return state.SkipWithError("no graphics device");
    const auto atlas = AtlasSprites();
    Timing many, one;
    int draws = 0, lightDraws = 0, gradingDraws = 0;
    for (auto _ : state) {
        Frame f = LevelFrame();
        GameObject* forty = GameObject::Create("forty sprites");
        BuildLevel(&forty->transform(), atlas);
        GameObject* single = GameObject::Create("one sprite");
        BuildLevel(&single->transform(), {atlas[0]});
        TimeInTurns(forty, single, 100, many, one);
        single->SetActive(false);
        forty->SetActive(true);
        RenderSystem::Current().Render();
        draws = RenderSystem::Current().DrawCallsLastFrame();
        lightDraws = RenderSystem::Current().LightDrawCallsLastFrame();
        gradingDraws = RenderSystem::Current().GradingDrawCallsLastFrame();
    }
    const double ratio = many.cpu / one.cpu;
    state.counters["sprite draws"] = draws;
    state.counters["cpu ratio"] = ratio;
    std::printf("ratio sprites: %d sprite draw calls (goal <= 8), light pass %d, grading pass %d; "
                "CPU per frame 40 sprites %.3f ms / one sprite %.3f ms = %.2f (goal <= 2)\n",
                draws, lightDraws, gradingDraws, many.cpu * 1e3, one.cpu * 1e3, ratio);
}
BENCHMARK(BM_SpritesRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LitItems(benchmark::State& state) {
    if (!Device()) return state.SkipWithError("no graphics device");
    const int lights = static_cast<int>(state.range(0));
    Frame f = LitFrame();
    BuildLit(&GameObject::Create("items")->transform(), AtlasSprites(), lights,
             state.range(1) ? SpriteMaterial::Lit : SpriteMaterial::Unlit);
    RenderSystem& rs = RenderSystem::Current();
    for (auto _ : state) {
        rs.Render();
        Finish();
    }
    Counters(state);
}
// (point lights, lit): unlit, lit by the ambient colour alone, lit under 8 lights.
BENCHMARK(BM_LitItems)->Args({0, 0})->Args({0, 1})->Args({8, 0})->Args({8, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LightsRatio(benchmark::State& state) {
    if (!Device()) return state.SkipWithError("no graphics device");
    const auto atlas = AtlasSprites();
    Timing lit, plain;
    for (auto _ : state) {
        Frame f = LitFrame();
        GameObject* litRoot = GameObject::Create("lit");
        BuildLit(&litRoot->transform(), atlas, 8, SpriteMaterial::Lit);
        GameObject* plainRoot = GameObject::Create("unlit");
        BuildLit(&plainRoot->transform(), atlas, 0, SpriteMaterial::Unlit);
        TimeInTurns(litRoot, plainRoot, 100, lit, plain);
    }
    const double ratio = lit.wall / plain.wall;
    state.counters["frame ratio"] = ratio;
    std::printf("ratio lights: frame of lit items under 8 point lights %.3f ms / the same unlit %.3f ms = %.2f (goal <= 1.5)\n",
                lit.wall * 1e3, plain.wall * 1e3, ratio);
}
BENCHMARK(BM_LightsRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
