// The level scene at its item limit: a story level built by the scene's loader, and forest
// items around it up to 650, on the meadow, under the HUD.
//   - the grab controller's per-frame cost while a cup is carried across the whole level
//     (placement search, tints, re-parenting and sorting), beside the cost of a frame step
//     with nothing carried (goal: the grab controller under 0.5 ms a frame);
//   - the draw calls of one frame of that scene (goal: at most 8).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/StoryLevelChoice.h"
#include "app/scenes/GameLoaderScene.h"
#include "core/input/InputController.h"
#include "core/input/WorldCursor.h"
#include "bench/BenchDevice.h"
#include "engine/data/Assets.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "level/database/LevelsDatabase.h"
#include "level/loading/LevelLoader.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/EntityReleasedParticles.h"
#include "world/grabbing/Grabber.h"

namespace {

using Engine::Vec2;

constexpr int kItems = 650;
constexpr int kColumns = 26;
constexpr Vec2 kSpacing{1.3f, 1.25f};
constexpr float kDt = 1.0f / 60.0f;
// The story level in the middle: the picnic in the clearing.
constexpr const char* kStoryLevel = "Forest_01";
constexpr int kMaxBuildFrames = 600;

// The pointer's body, placed by the benchmark itself.
class BenchCursor : public Game::WorldCursor {
public:
    void Move() override {}
    void Clamp() override {}
};

struct ForestLevel {
    Engine::World world;
    Game::InputController* input = nullptr;
    BenchCursor* cursor = nullptr;
    Game::Grabber* grabber = nullptr;
    Game::Entity* cup = nullptr;
    Vec2 min, max;  // the level's extent

    ForestLevel() {
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::LevelEditor::LevelsDatabase::RegisterAssetKinds();
        Game::EntityTemplates::RegisterAll();
        Engine::Resources::Current().Register(Game::EntityReleasedParticles::kVfxResourcePath,
                                              Game::EntityReleasedParticles::BuildVfxTemplate);
        Engine::SceneManager::Current().Register("Game_Loader", App::BuildGameLoader);
        Engine::SceneManager::Current().LoadScene("Game_Loader");
        input = Engine::GameObject::Create("InputController")->AddComponent<Game::InputController>();
        cursor = Engine::GameObject::Create("Cursor")->AddComponent<BenchCursor>();
        input->cursorController = cursor;
        world.Step(kDt);  // the scene starts; nothing is chosen, so its loader waits
        if (const auto story = App::FindStoryLevel(kStoryLevel))
            if (auto* loader = Game::LevelEditor::LevelLoader::Instance()) {
                loader->Load(story->GetLevelData(), story->GetLevelMetaData());
                for (int i = 0; i < kMaxBuildFrames && loader->IsLoading(); ++i) world.Step(kDt);
            }

        const auto database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        const auto& kinds = database->SortedElements();
        const int placed = static_cast<int>(Game::InstancedEntities::Instance()->Count());
        // The story level stays in the middle; the rest fills a grid around it.
        const Vec2 origin{-0.5f * kColumns * kSpacing.x, -12.5f * kSpacing.y};
        for (int i = 0; placed + i < kItems; ++i) {
            const Vec2 at = origin + Vec2{static_cast<float>(i % kColumns) * kSpacing.x,
                                          static_cast<float>(i / kColumns) * kSpacing.y};
            Game::InstancedEntities::CreateNewEntity(kinds[static_cast<std::size_t>(i) % kinds.size()], {at, 0});
        }
        min = origin;
        max = origin + Vec2{kColumns * kSpacing.x, (kItems / kColumns) * kSpacing.y};
        for (const auto& ref : *Game::InstancedEntities::Instance()->Elements())
            if (Game::Entity* e = ref.Get(); e && e->Definition() && e->Definition()->AssetName() == "Forest_Teacup" &&
                                             !e->Grabbable()->CurrentArea())
                cup = e;
        // The camera sees the whole level.
        Engine::Camera* camera = Engine::Camera::Main();
        camera->transform().SetPosition({(min + max) * 0.5f, -10});
        camera->SetOrthographicSize((max.y - min.y) * 0.55f);
        grabber = Game::Grabber::Instance();
        world.Step(kDt);
    }

    // The cursor on its way across the level, corner to corner, in `steps` frames.
    Vec2 PathPoint(int frame, int steps) const {
        const float t = static_cast<float>(frame % steps) / static_cast<float>(steps - 1);
        return min + (max - min) * t;
    }
};

// One world at a time: the drawing benchmark makes the level again once the device is open.
std::unique_ptr<ForestLevel>& LevelSlot() {
    static std::unique_ptr<ForestLevel> level;
    return level;
}
ForestLevel& Level() {
    if (!LevelSlot()) LevelSlot() = std::make_unique<ForestLevel>();
    return *LevelSlot();
}

constexpr int kPathFrames = 600;  // ten seconds across the level

double FrameStepNothingCarried(ForestLevel& level, int frames) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        level.cursor->transform().SetPosition({level.PathPoint(i, kPathFrames), 0});
        level.world.Step(kDt);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

double GrabberWhileCarrying(ForestLevel& level, int frames) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        level.cursor->transform().SetPosition({level.PathPoint(i, kPathFrames), 0});
        const auto t0 = Clock::now();
        level.grabber->Update();  // the grab controller's frame: placement, tints, location, sorting
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    return total / frames;
}

void BM_GrabberCarryAcrossTheLevel(benchmark::State& state) {
    ForestLevel& level = Level();
    if (!level.cup || !level.grabber) {
        state.SkipWithError("the level has no loose cup or no grabber");
        return;
    }
    level.grabber->SetActive(true);
    double nothingCarried = 0, carrying = 0;
    int rounds = 0;
    for (auto _ : state) {
        level.grabber->Cancel(false);
        nothingCarried += FrameStepNothingCarried(level, 60);
        level.grabber->TryGrabHold(level.cup->Grabbable());
        level.grabber->SetDragInstantly();
        level.world.Step(kDt);  // past the drag delay: from here on every frame evaluates the drop
        if (!level.grabber->IsGrabbing()) {
            state.SkipWithError("the cup was not picked up");
            return;
        }
        const Vec2 start = level.cup->transform().position().xy();
        carrying += GrabberWhileCarrying(level, kPathFrames);
        const Vec2 moved = level.cup->transform().position().xy() - start;
        if (moved.x * moved.x + moved.y * moved.y < 100) {
            state.SkipWithError("the carried cup did not follow the cursor across the level");
            return;
        }
        ++rounds;
    }
    level.grabber->Cancel(false);
    carrying /= rounds;
    nothingCarried /= rounds;
    state.counters["grabber_ms"] = carrying;
    state.counters["frame_step_ms"] = nothingCarried;
    std::printf("Carrying a cup across %d items: grab controller %.3f ms a frame (goal under 0.5 ms); "
                "a frame step with nothing carried %.3f ms (no drawing)\n",
                static_cast<int>(Game::InstancedEntities::Instance()->Count()), carrying, nothingCarried);
}
BENCHMARK(BM_GrabberCarryAcrossTheLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

// Drawn last: the device is opened only here, so the step above measures the game's logic.
void BM_DrawCallsOfAFullLevel(benchmark::State& state) {
    Engine::Gfx::GraphicsDevice* device = Bench::Device();
    if (!device) {
        state.SkipWithError("no graphics device here");
        return;
    }
    // A fresh level, so its sprites are loaded on this device.
    static bool remade = false;
    if (!remade) {
        LevelSlot().reset();
        remade = true;
    }
    ForestLevel* level = &Level();
    int drawCalls = 0, quads = 0;
    for (auto _ : state) {
        level->world.Step(kDt);
        drawCalls = Engine::RenderSystem::Current().DrawCallsLastFrame();
        quads = Engine::RenderSystem::Current().QuadsLastFrame();
    }
    state.counters["draw_calls"] = drawCalls;
    state.counters["quads"] = quads;
    std::printf("A frame of %d forest items and the HUD: %d draw calls for %d quads (goal at most 8)\n",
                static_cast<int>(Game::InstancedEntities::Instance()->Count()), drawCalls, quads);
}
BENCHMARK(BM_DrawCallsOfAFullLevel)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
