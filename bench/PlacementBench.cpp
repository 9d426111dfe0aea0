// Where a carried item would land, over a full level of 650 placed items: the placement
// rules on the physics broad phase against the same rules over a scan of every collider.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "world/colliders/BlockCollider.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/colliders/WorldCollider.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/GrabbingPlacement.h"
#include "world/grabbing/GrabbingUtils.h"
#include "world/locations/DefaultGroundLocation.h"
#include "world/locations/InvalidLocation.h"

namespace {

using Engine::Vec2;

// Sets only centre and size, leaving the shape at the default of EntityColliderData.
Game::EntityColliderData Box(Vec2 center, Vec2 size) {
    Game::EntityColliderData d;
    d.position = center;
    d.size = size;
    return d;
}
// Lists the corners in turn around the rectangle, starting at mn, so mn has to be the lower-left
// corner and mx the upper-right.
Game::EntityColliderData Footprint(Vec2 mn, Vec2 mx) {
    Game::EntityColliderData d;
    d.shape = "polygon";
    d.points = {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}};
    return d;
}

// A level of 650 items on a 26 x 25 grid, every fifth a table with its top area, the rest
// cups; the carried cup hovers over one table near the middle.
struct Level {
    // Declared first, so it exists before the constructor body creates objects in it and is
    // destroyed after the other members.
    Engine::World world;
    Game::Entity* carried = nullptr;
    // Filled once at the end of the constructor. The pointers are raw, so no collider of the level
    // may be destroyed while the scan is in use, and one added later would be missed.
    std::vector<Engine::Collider2D*> everyCollider;  // what a scan without a broad phase walks

    Level() {
        auto& resources = Engine::Resources::Current();
        Game::EntityTemplateData table;
        table.grabCollider = Box({0, 0.9f}, {3, 1.8f});
        table.worldCollider = Footprint({-1.5f, 0}, {1.5f, 0.3f});
        Game::EntityPlacementAreaData top;
        top.guid = "top";
        top.layerOrder = 1;
        top.collider = Box({0, 1.5f}, {2.8f, 0.6f});
        table.placementAreas.push_back(top);
        table.visuals.push_back({});
        Game::EntityTemplateData cup;
        cup.grabCollider = Box({0, 0.25f}, {0.5f, 0.5f});
        cup.worldCollider = Footprint({-0.2f, 0}, {0.2f, 0.15f});
        cup.visuals.push_back({});
        // The builders capture the template data by copy, because table and cup are locals of this
        // constructor.
        resources.Register("Bench/Table", [table](Engine::GameObject& root) { Game::EntityTemplates::Build(root, table); });
        resources.Register("Bench/Cup", [cup](Engine::GameObject& root) { Game::EntityTemplates::Build(root, cup); });
        auto tableDef = std::make_shared<Game::EntityDefinition>();
        tableDef->template_ = "Bench/Table";
        auto cupDef = std::make_shared<Game::EntityDefinition>();
        cupDef->template_ = "Bench/Cup";

        Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        for (int i = 0; i < 650; ++i) {
            // Column is i % 26 and row is i / 26: item 325 gives 13 and 12, so it stands at (45.5,
            // 30), and as a multiple of 5 it is a table.
            const Vec2 at{static_cast<float>(i % 26) * 3.5f, static_cast<float>(i / 26) * 2.5f};
            Game::InstancedEntities::CreateNewEntity(i % 5 == 0 ? tableDef : cupDef, {at, 0});
        }
        // Over the top of the table at grid cell (13, 12), item 325.
        carried = Game::InstancedEntities::CreateNewEntity(cupDef, {13 * 3.5f, 12 * 2.5f + 1.4f, 0});
        world.Step(1.0f / 60.0f);
        for (auto* c : Engine::FindObjectsOfType<Engine::Collider2D>()) everyCollider.push_back(c);
    }
};

// The placement rules over every collider of the level, tested one by one.
Game::ILocation& FindLocationByScan(const Level& level, Game::Grabbable& grabbable) {
    using namespace Game;
    // Static so that their storage is reused between calls, which keeps repeated allocation out of
    // the measured scan.
    static std::vector<PlacementAreaCollider*> candidates;
    static std::vector<WorldCollider*> touching;
    candidates.clear();
    touching.clear();
    Engine::Collider2D& own = *grabbable.WorldCollider()->Collider();
    const Entity* self = grabbable.Entity();
    for (Engine::Collider2D* c : level.everyCollider) {
        if (c == &own || !c->Overlaps(own)) continue;
        Engine::GameObject& go = c->gameObject();
        // A block overrides whatever was gathered so far, so the scan can stop here.
        if (go.GetComponent<BlockCollider>()) return InvalidLocation::Instance();
        if (auto* area = go.GetComponent<PlacementAreaCollider>()) {
            // An area that is only partly overlapped is no candidate, and an item never offers a
            // place to itself.
            if (area->Entity() != self && GrabbingUtils::IsColliderFullyInsideOtherCollider(own, *c))
                candidates.push_back(area);
        } else if (auto* world = go.GetComponent<WorldCollider>()) {
            if (world->Entity() != self) touching.push_back(world);
        }
    }
    // Touching another item's world collider is allowed only if that same item offers a candidate
    // area. This waits until the scan is over because an item's area may come later in the list
    // than its world collider.
    for (WorldCollider* w : touching) {
        bool offers = false;
        for (PlacementAreaCollider* a : candidates) offers = offers || a->Entity() == w->Entity();
        if (!offers) return InvalidLocation::Instance();
    }
    // Getting here without candidates means that nothing was touched either, since each touched
    // item needs one.
    if (candidates.empty()) return DefaultGroundLocation::Instance();
    return *candidates.front();
}

// Built on the first call and then shared by the three benchmarks, which all fetch it before their
// timed loops.
Level& SharedLevel() {
    static Level level;
    return level;
}

// Nothing moves between iterations, so this times the query alone, without the cost of following a
// moving item.
void BM_FindLocation(benchmark::State& state) {
    Level& level = SharedLevel();
    for (auto _ : state) benchmark::DoNotOptimize(&Game::GrabbingPlacement::FindLocation(*level.carried->Grabbable()));
}
BENCHMARK(BM_FindLocation);

void BM_FindLocationByScanningEveryCollider(benchmark::State& state) {
    Level& level = SharedLevel();
    for (auto _ : state) benchmark::DoNotOptimize(&FindLocationByScan(level, *level.carried->Grabbable()));
}
BENCHMARK(BM_FindLocationByScanningEveryCollider);

// Both in one run, interleaved so that neither gets a warmer machine; the goal is a tenfold lead.
void BM_FindLocationSpeedup(benchmark::State& state) {
    Level& level = SharedLevel();
    Game::Grabbable& carried = *level.carried->Grabbable();
    Game::ILocation& found = Game::GrabbingPlacement::FindLocation(carried);
    // Compares addresses, so both sides must return the very same location object, and the id
    // check rules out agreement on the wrong answer.
    if (&found != &FindLocationByScan(level, carried) || found.Id() != "top") {
        state.SkipWithError("the evaluations disagree or miss the table top");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double fast = 0, scan = 0;
    for (auto _ : state) {
        // Each timed span covers 200 calls, so the clock reads weigh little.
        constexpr int kRounds = 200;
        auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(&Game::GrabbingPlacement::FindLocation(carried));
        auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(&FindLocationByScan(level, carried));
        auto t2 = Clock::now();
        fast += std::chrono::duration<double>(t1 - t0).count();
        scan += std::chrono::duration<double>(t2 - t1).count();
    }
    // Both sides make equally many calls, so the ratio of the totals is the ratio per call: 0.03 s
    // against 0.002 s gives 15.
    const double ratio = fast > 0 ? scan / fast : 0;
    state.counters["speedup"] = ratio;
    state.counters["goal"] = 10;
    std::printf("FindLocation over 650 items: %.1fx faster than scanning every collider (goal 10x)\n", ratio);
}
// The fixed count gives 20 x 200 = 4000 calls per side.
BENCHMARK(BM_FindLocationSpeedup)->Iterations(20);

}  // namespace
