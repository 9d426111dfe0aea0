// Whether a framed arrangement reproduces a snap, over a level of 650 real items with 10
// snaps: the framed items checked against every snap in turn (what the snap camera asks of the
// registry when the shutter is pressed), beside one requirement check alone. The goal is a
// whole check under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "level/snaps/DistanceRequirement.h"
#include "level/snaps/RuntimePhotoSet.h"
#include "world/content/EntityTemplates.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/InstancedEntities.h"

namespace {

using Engine::Vec2;
using Game::Entity;
using Game::EntityData;
using Game::ThumbnailCreatorUtilities::RuntimePhotoSet;

constexpr int kItems = 650;
constexpr int kSnaps = 10;
constexpr const char* kTableTop = "45ee6155-b29e-401b-9e6f-404d895193b6";  // the café table's top

EntityData Record(const std::string& definition, std::string instance, Vec2 position,
                  const char* area = "DefaultGroundLocation") {
    EntityData record;
    record.definitionGuid = definition;
    record.instanceGuid = std::move(instance);
    record.locationInstanceGuid = area;
    record.position = position;
    return record;
}

// A café table carrying one item, with two other items on the ground beside it: the shape of
// most story snaps. Snap k uses its own mix of the small items.
std::vector<EntityData> Arrangement(const std::vector<std::string>& small, const std::string& table, int k, Vec2 at,
                                    const std::string& prefix) {
    const std::size_t n = small.size();
    EntityData top = Record(table, prefix + "table", at);
    EntityData carried = Record(small[k % n], prefix + "carried", {0.2f, 0}, kTableTop);
    carried.parentEntityInstanceGuid = top.instanceGuid;
    top.children.push_back(carried);
    return {top, Record(small[(k + 1) % n], prefix + "left", {at.x - 1.6f, at.y}),
            Record(small[(k + 3 + k / n) % n], prefix + "right", {at.x + 1.7f, at.y})};
}

struct Level {
    Engine::World world;
    std::vector<std::shared_ptr<RuntimePhotoSet>> snaps;
    std::vector<Entity*> framed;  // the reproduction of the last snap and its neighbours
    std::vector<Entity*> everything;
    Engine::Vec3 center;

    Level() {
        Engine::Log::SetStderrEnabled(false);  // no device here: the snaps' pictures are skipped, logged
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        Game::EntityTemplates::RegisterAll();
        auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
        registry->entitiesDatabase = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        std::string table;
        std::vector<std::string> small;
        for (const auto& d : registry->entitiesDatabase->SortedElements()) {
            const std::string& name = d->AssetName();
            if (name == "City_CafeTable") table = d->Id();
            for (const char* wanted : {"City_CoffeeCup", "City_Cupcake", "City_Newspaper", "City_Planter", "City_TrashBin",
                                       "City_Hydrant", "City_Doormat", "City_ServingTray", "City_Bench"})
                if (name == wanted) small.push_back(d->Id());
        }

        for (int k = 0; k < kSnaps; ++k) {
            auto snap = std::make_shared<RuntimePhotoSet>();
            snap->Setup(std::make_shared<Project::SavingSystem::PhotoSetData>(
                            Arrangement(small, table, k, {0, 0}, "snap" + std::to_string(k) + "-")),
                        Game::ThumbnailCreatorUtilities::SnapRequirements::Preprocess, nullptr,
                        Game::ThumbnailCreatorUtilities::SnapPictures::RuntimeOnly,
                        Game::ThumbnailCreatorUtilities::SnapRegistration::None);
            snaps.push_back(snap);
        }

        // The level: a grid of small items and tables, with the last snap rebuilt in its middle.
        const Vec2 middle{13 * 3.5f, 12 * 2.5f};
        int placed = 0;
        for (const EntityData& record : Arrangement(small, table, kSnaps - 1, middle, "copy-")) {
            Entity* e = Game::InstancedEntities::CreateEntityFromData(record);
            everything.push_back(e);
            placed += 1 + static_cast<int>(record.children.size());
        }
        for (int i = 0; placed < kItems; ++i) {
            const Vec2 at{static_cast<float>(i % 26) * 3.5f, static_cast<float>(i / 26) * 2.5f};
            if (Engine::Vec2::Distance(at, middle) < 4.5f) continue;  // the copy stands in a clearing
            const std::string& definition = i % 7 == 0 ? table : small[i % small.size()];
            everything.push_back(Game::InstancedEntities::CreateEntityFromData(Record(definition, "item" + std::to_string(i), at)));
            ++placed;
        }
        for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);  // the snaps finish their pictures

        // Everything live, with children: what the registry holds.
        everything.clear();
        for (const auto& ref : *registry->Elements()) everything.push_back(ref.Get());
        center = {middle.x, middle.y, 0};
        // The camera frame: the copy and the nearest of its neighbours.
        for (Entity* e : everything)
            if ((e->transform().position() - center).Magnitude() < 6) framed.push_back(e);
    }
    ~Level() { Engine::Assets::SetRoot(""); }

    // The first snap the items reproduce, as the registry answers it.
    RuntimePhotoSet* Match(const std::vector<Entity*>& items) {
        for (const auto& snap : snaps)
            if (snap->CheckIfRequirementsAreFulfilled(items, center, true)) return snap.get();
        return nullptr;
    }
};

Level& TheLevel() {
    static Level level;
    return level;
}

void BM_SnapCheckFramedAgainstEverySnap(benchmark::State& state) {
    Level& level = TheLevel();
    if (level.Match(level.framed) != level.snaps.back().get()) state.SkipWithError("the framed copy does not match");
    for (auto _ : state) benchmark::DoNotOptimize(level.Match(level.framed));
    state.counters["framed"] = static_cast<double>(level.framed.size());
    state.counters["items"] = static_cast<double>(level.everything.size());
}
BENCHMARK(BM_SnapCheckFramedAgainstEverySnap)->Unit(benchmark::kMicrosecond);

// The worst a frame can hold: every item of the level at once.
void BM_SnapCheckWholeLevelAgainstEverySnap(benchmark::State& state) {
    Level& level = TheLevel();
    for (auto _ : state) benchmark::DoNotOptimize(level.Match(level.everything));
    state.counters["items"] = static_cast<double>(level.everything.size());
}
BENCHMARK(BM_SnapCheckWholeLevelAgainstEverySnap)->Unit(benchmark::kMicrosecond);

// One requirement alone: the last snap's distance test over the framed items.
void BM_SnapSingleRequirementCheck(benchmark::State& state) {
    Level& level = TheLevel();
    auto& requirement = *level.snaps.back()->Requirements().front();
    const Engine::Vec3 size = level.snaps.back()->Size();
    const float reach = level.snaps.back()->MaxDistance();
    for (auto _ : state) benchmark::DoNotOptimize(requirement.IsFulfilled(level.framed, level.center, size, reach));
}
BENCHMARK(BM_SnapSingleRequirementCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
