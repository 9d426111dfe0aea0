// The day cycle over a full level: 650 forest items of the content pack at night, lit by the
// day cycle (the scene's light from the gradient, every lamp on and casting its light, the
// clock telling the time of day to every item each frame), the camera panning across the
// level, against the same level and camera path with no day cycle (always day: no scene
// light, no lamp lights, nobody told anything). The main thread's CPU time for a whole frame
// (updates, the day cycle's notices, gather, sort, batch, hand to the driver) is measured in
// turns; goal at most 1.3x. Printed as "ratio ...".
//
// Both levels have the three characters of the content pack standing on their markers of a
// heads-up canvas: they re-anchor to the moving camera every frame, and the guide walks out and
// back home in turns, as a tutorial sends it.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchDevice.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/anim/AnimationAssetKinds.h"
#include "engine/render/AnimatedSpriteProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "world/characters/CharacterTemplates.h"
#include "world/characters/MainCharacterController.h"
#include "world/characters/MentorController.h"
#include "world/characters/TazmiraController.h"
#include "world/content/EntityTemplates.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/daycycle/DayCycleTime.h"
#include "world/daycycle/DayTimeController.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityLightToggle.h"
#include "world/entities/InstancedEntities.h"

namespace {

using namespace Engine;

constexpr int kItems = 650;
constexpr int kColumns = 26;
constexpr float kCellWidth = 3.2f, kCellHeight = 2.8f;
constexpr float kDt = 1.0f / 60.0f;
// Frames between the guide's walks (each walk takes half a second).
constexpr int kGuideWalkFrames = 90;

using Bench::Device;

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// 650 items of the forest set, in turn, on a grid below root.
int BuildLevel(Transform* root) {
    auto* registry = Game::InstancedEntities::Instance();
    int lamps = 0;
    const auto& definitions = registry->entitiesDatabase->SortedElements();
    for (int i = 0; i < kItems; ++i) {
        const auto& definition = definitions[static_cast<std::size_t>(i) % definitions.size()];
        const Vec3 at{static_cast<float>(i % kColumns) * kCellWidth, static_cast<float>(i / kColumns) * kCellHeight, 0};
        Game::Entity* item = Game::InstancedEntities::CreateNewEntity(definition, at);
        if (!item) continue;
        item->transform().SetParent(root, true);
        if (!item->GetComponent<Game::EntityLightToggle>()->LightObjects().empty()) ++lamps;
    }
    return lamps;
}

// The heads-up canvas with the characters' markers, and the characters.
void PlaceCharacters() {
    GameObject* hud = GameObject::Create("HUD");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    auto* scaler = hud->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetMatchWidthOrHeight(0.5f);
    // No level camera re-anchors them here: they follow the screen themselves.
    Game::CharacterTemplates::PlaceInScene(*hud, true);
}

// Two copies of the level in one world, shown one at a time: the one under "day cycle" with its
// day cycle at night, the other made before any day cycle existed, so nothing tells it the
// time and it stays as every level without a day cycle is: day.
struct Level {
    std::unique_ptr<World> world = std::make_unique<World>();
    Camera* camera = nullptr;
    GameObject* withCycle = nullptr;
    GameObject* withoutCycle = nullptr;
    int lamps = 0;
    float t = 0;
    int frame = 0;

    Level() {
        Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        RegisterAnimationAssetKinds();
        RegisterAnimatedSpriteProperties();
        Game::RegisterCharacterAssetKinds();
        Game::CharacterTemplates::RegisterAll();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(9);
        camera->SetBackgroundColor(Color::FromBytes(142, 200, 104));
        auto* registry = GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Assets::Load<Game::EntitiesDatabase>("Default");

        withoutCycle = GameObject::Create("no day cycle");
        BuildLevel(&withoutCycle->transform());
        withCycle = GameObject::Create("day cycle");
        GameObject& cycle = Game::DayCycleSetup::Create();
        cycle.transform().SetParent(&withCycle->transform(), true);
        auto* clock = cycle.GetComponent<Game::DayCycleTime>();
        clock->speed = 1;  // running: every listener is told every frame
        cycle.GetComponent<Game::DayTimeController>()->SetNight();
        lamps = BuildLevel(&withCycle->transform());
        PlaceCharacters();
        Show(withCycle);
        Step();
    }

    // Out to the middle of the view, or back home, by turns.
    void WalkGuide() {
        auto* guide = Game::TazmiraController::Instance();
        if (!guide) return;
        if ((frame / kGuideWalkFrames) % 2) {
            const Vec3 middle = camera->transform().position();
            guide->FixedInDefaultPosition = false;  // it stays where it went
            guide->MoveTo({middle.x, middle.y, guide->transform().position().z}, {1, 0});
        } else {
            guide->FixedInDefaultPosition = true;
            guide->MoveToDefaultPosition();
        }
    }

    void Show(GameObject* side) {
        (side == withCycle ? withoutCycle : withCycle)->SetActive(false);
        side->SetActive(true);
    }

    // One frame, the camera a little further along its loop over the level.
    void Step() {
        t += kDt;
        const float w = kColumns * kCellWidth, h = (kItems / kColumns) * kCellHeight;
        camera->transform().SetPosition({w * 0.5f + std::sin(t * 0.7f) * w * 0.3f,
                                         h * 0.5f + std::sin(t * 0.45f) * h * 0.3f, -10});
        if (++frame % kGuideWalkFrames == 0) WalkGuide();
        world->Step(kDt);
    }
};

void Finish() { Gfx::gl::Finish(); }

struct Timing {
    double cpu = 0, wall = 0;
};

void BM_DayCycleFrame(benchmark::State& state) {
    if (!Device()) return state.SkipWithError("no graphics device");
    Level level;
    level.Show(state.range(0) ? level.withCycle : level.withoutCycle);
    level.Step();
    for (auto _ : state) {
        level.Step();
        state.PauseTiming();
        Finish();
        state.ResumeTiming();
    }
    state.counters["sprite draws"] = RenderSystem::Current().DrawCallsLastFrame();
    state.counters["light draws"] = RenderSystem::Current().LightDrawCallsLastFrame();
}
// 0: no day cycle, 1: at night under the day cycle with the lamps lit.
BENCHMARK(BM_DayCycleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DayCycleRatio(benchmark::State& state) {
    if (!Device()) return state.SkipWithError("no graphics device");
    Timing on, off;
    int lamps = 0, lightDraws = 0, characters = 0;
    std::size_t lights = 0;
    for (auto _ : state) {
        Level level;
        lamps = level.lamps;
        constexpr int kTurns = 60, kFramesPerTurn = 4;
        on = off = {};
        for (int turn = 0; turn < kTurns + 2; ++turn)
            for (GameObject* side : {level.withCycle, level.withoutCycle}) {
                level.Show(side);
                level.Step();  // the first frame after a switch sorts everything again
                Finish();
                for (int f = 0; f < kFramesPerTurn; ++f) {
                    const double c0 = ThreadSeconds(), w0 = WallSeconds();
                    level.Step();
                    const double c1 = ThreadSeconds();
                    Finish();
                    const double w1 = WallSeconds();
                    if (turn < 2) continue;  // warming up
                    Timing& t = side == level.withCycle ? on : off;
                    t.cpu += (c1 - c0) / (kTurns * kFramesPerTurn);
                    t.wall += (w1 - w0) / (kTurns * kFramesPerTurn);
                    if (side == level.withCycle) lightDraws = RenderSystem::Current().LightDrawCallsLastFrame();
                }
            }
        for (Light2D* light : FindObjectsOfType<Light2D>())
            if (light->isActiveAndEnabled() && light->type() == LightType::Point) ++lights;
        characters = (Game::MainCharacterController::Instance() ? 1 : 0) + (Game::TazmiraController::Instance() ? 1 : 0) +
                     (Game::MentorController::Instance() ? 1 : 0);
    }
    const double ratio = on.cpu / off.cpu;
    state.counters["cpu ratio"] = ratio;
    state.counters["frame ratio"] = on.wall / off.wall;
    std::printf("ratio day cycle: 650 items at night, %d lamps lit (%zu point lights on, %d light draws in the last frame), "
                "%d characters and the camera moving: CPU per frame with the day cycle %.3f ms / without %.3f ms = %.2f (goal <= 1.3); "
                "whole frame with the driver %.3f ms / %.3f ms = %.2f\n",
                lamps, lights, lightDraws, characters, on.cpu * 1e3, off.cpu * 1e3, ratio, on.wall * 1e3, off.wall * 1e3,
                on.wall / off.wall);
}
BENCHMARK(BM_DayCycleRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
