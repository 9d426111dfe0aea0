// Building a full level of 650 items from its records, the real forest items with their
// templates, from the start of the build to onLevelLoadFinished: the frames it spreads over
// and the CPU time it takes, printed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/startup/Global.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/loading/LevelLoader.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/InstancedEntities.h"

namespace {

using Game::EntityData;
using Project::SavingSystem::LevelData;

// Times LevelLoader building a level from generated records that refer to definitions in the
// default database. FullLevel makes the records once, before timing; each iteration then calls
// Load and steps the world until IsLoading turns false. The world, registry and loader are set up
// once and reused by all three iterations. CPU time adds up across them, while the frame and item
// counts are those of the last.
constexpr int kItems = 650;

// Cycles through the sorted definitions until kItems records exist; an empty database gives an
// empty level. Null entries are skipped, so i counts tries and made counts records. The grid
// follows i, so a skipped entry leaves a gap: i = 30 gives column 4, row 1, hence position (6,
// 1.2).
std::shared_ptr<const LevelData> FullLevel(Game::EntitiesDatabase& database) {
    auto level = std::make_shared<LevelData>();
    const auto& all = database.SortedElements();
    if (all.empty()) return level;
    int made = 0;
    for (int i = 0; made < kItems; ++i) {
        const auto& definition = all[static_cast<std::size_t>(i) % all.size()];
        if (!definition) continue;
        EntityData record;
        record.definitionGuid = definition->Id();
        // i never repeats, so instance guids stay unique even where records share a definition.
        record.instanceGuid = "bench-" + std::to_string(i);
        record.locationInstanceGuid = "DefaultGroundLocation";
        record.position = {static_cast<float>(i % 26) * 1.5f, static_cast<float>(i / 26) * 1.2f};
        level->entities.push_back(record);
        ++made;
    }
    // The hidden objects are taken from the first two records, so both must exist.
    if (level->entities.size() < 2) return level;
    level->hiddenObjects.definitionsGuid = {level->entities[0].definitionGuid, level->entities[1].definitionGuid};
    return level;
}

void BM_BuildFullLevel(benchmark::State& state) {
    Engine::Assets::SetRoot("");
    Engine::World world;
    Game::EntityTemplates::RegisterAll();
    auto database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
    if (!database) {
        state.SkipWithError("no item database in the default content");
        return;
    }
    auto* globalObject = Engine::GameObject::Create("Global");
    auto* global = globalObject->AddComponent<Game::Global>();
    global->serviceLocator = globalObject->AddComponent<Quellis::Utils::ServiceLocatorPattern::ServiceLocator>();
    auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
    // The same database the records are drawn from, so their definition guids belong to it.
    registry->entitiesDatabase = database;
    auto* loader = Engine::GameObject::Create("LevelLoader")->AddComponent<Game::LevelEditor::LevelLoader>();
    const auto level = FullLevel(*database);
    world.Step(1.0f / 60.0f);

    long frames = 0;
    std::size_t placed = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        // std::clock measures processor time for the whole process, not just this thread.
        const std::clock_t c0 = std::clock();
        loader->Load(level, nullptr);
        long n = 0;
        // The loop itself drives the build, one world step per pass, so n is the number of frames
        // the build is spread over.
        while (loader->IsLoading()) {
            world.Step(1.0f / 60.0f);
            ++n;
        }
        cpuSeconds += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        frames = n;
        placed = registry->Count();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["items"] = static_cast<double>(placed);
    state.counters["cpu_ms_per_build"] = 1000.0 * cpuSeconds / static_cast<double>(state.iterations());
    std::printf("Build of a %d-item level: %ld frames, %.1f ms CPU from start to onLevelLoadFinished (%zu items placed)\n",
                kItems, frames, 1000.0 * cpuSeconds / static_cast<double>(state.iterations()), placed);
}
BENCHMARK(BM_BuildFullLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
