// The story levels of the content pack: the two lists in play order, each level's two texts
// and what they hold, and each level built headless with every item asked where the drop
// rules would put it, then drawn into the test output for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/saving/EngineJsonSerialization.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "engine/data/Localization.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "foundation/utils/BoundsExtension.h"
#include "level/records/LevelData.h"
#include "level/records/LevelMetaData.h"
#include "level/records/LevelTextReader.h"
#include "tests/support/HeadlessDevice.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/content/EntityTemplateData.h"
#include "world/content/EntityTemplates.h"
#include "world/daycycle/DayCycleSetup.h"
#include "world/daycycle/DayTimeController.h"
#include "world/entities/EntitiesDatabase.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/Grabbable.h"
#include "world/entities/InstancedEntities.h"
#include "world/grabbing/GrabbingPlacement.h"
#include "world/locations/DefaultGroundLocation.h"
#include "world/zones/ZoneBackdrops.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"
#include "world/zones/ZoneTagGroup.h"

namespace {

using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::EntityData;
using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelMetaData;
using Project::SavingSystem::LevelTextReader;

// The list and story level assets as the pack stores them.
struct LevelList {
    static constexpr const char* kAssetKind = "LevelsDatabase";
    std::vector<std::string> levels;
    ENGINE_FIELDS(LevelList, levels)
};
struct StoryLevelAsset {
    static constexpr const char* kAssetKind = "DesignedLevelMetaData";
    std::int32_t number = 0;
    std::string levelDataAsset;
    std::string metaDataAsset;
    std::int32_t requireAmountOfObjectivesToUnlock = 0;
    std::string levelNameKey;
    std::int32_t levelType = 0;
    ENGINE_FIELDS(StoryLevelAsset, number, levelDataAsset, metaDataAsset, requireAmountOfObjectivesToUnlock,
                  levelNameKey, levelType)
};

struct StoryLevel {
    std::string name;
    StoryLevelAsset asset;
    std::string levelText, metaText;
    LevelData data;
    LevelMetaData meta;
};

// Every record of the tree, parents before their children.
void Walk(const std::vector<EntityData>& records, const std::function<void(const EntityData&, const EntityData*)>& visit,
          const EntityData* parent = nullptr) {
    for (const EntityData& record : records) {
        visit(record, parent);
        Walk(record.children, visit, &record);
    }
}

int CountItems(const LevelData& data) {
    int count = 0;
    for (const EntityData& record : data.entities) count += EntityData::RecursiveCount(record);
    return count;
}

class StoryLevels : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        ASSERT_TRUE(database);
    }
    void TearDown() override {
        Engine::Localization::Instance().Reset();
        Engine::Assets::SetRoot("");
    }

    // The levels of a list with both texts read; a level that cannot be read fails the test.
    static std::vector<StoryLevel> Levels(const char* list) {
        std::vector<StoryLevel> levels;
        const auto names = Engine::Assets::Load<LevelList>(list);
        EXPECT_TRUE(names) << list;
        if (!names) return levels;
        for (const std::string& name : names->levels) {
            SCOPED_TRACE(name);
            StoryLevel level;
            level.name = name;
            const auto asset = Engine::Assets::Load<StoryLevelAsset>(name);
            EXPECT_TRUE(asset);
            if (!asset) continue;
            level.asset = *asset;
            const auto levelText = Engine::Assets::ReadText(asset->levelDataAsset);
            const auto metaText = Engine::Assets::ReadText(asset->metaDataAsset);
            EXPECT_TRUE(levelText && metaText);
            if (!levelText || !metaText) continue;
            const auto data = LevelTextReader::ReadLevelData(*levelText, asset->levelDataAsset);
            const auto meta = LevelTextReader::ReadLevelMetaData(*metaText, asset->metaDataAsset);
            EXPECT_TRUE(data && meta);
            if (!data || !meta) continue;
            level.levelText = *levelText;
            level.metaText = *metaText;
            level.data = *data;
            level.meta = *meta;
            levels.push_back(std::move(level));
        }
        return levels;
    }

    std::shared_ptr<Game::EntitiesDatabase> database;
};

TEST_F(StoryLevels, TheListsHoldTheStoryInPlayOrder) {
    const std::vector<StoryLevel> main = Levels("Main");
    const std::vector<StoryLevel> extras = Levels("Extras");
    ASSERT_EQ(main.size(), 8u);
    ASSERT_EQ(extras.size(), 3u);

    // Two levels per zone, the zones in the order the map shows them, each asking for more
    // objectives than the one before.
    const std::vector<int> unlocks = {0, 2, 4, 6, 9, 12, 15, 18};
    const std::vector<std::string> zones = {"Forest", "Forest", "Beach", "Beach", "Farm", "Farm", "City", "City"};
    for (std::size_t i = 0; i < main.size(); ++i) {
        SCOPED_TRACE(main[i].name);
        EXPECT_EQ(main[i].asset.number, static_cast<int>(i) + 1);
        EXPECT_EQ(main[i].asset.requireAmountOfObjectivesToUnlock, unlocks[i]);
        EXPECT_EQ(main[i].asset.levelType, 0);
        const auto zone = Engine::Assets::Load<Game::ZoneTag>(zones[i]);
        ASSERT_TRUE(zone);
        EXPECT_EQ(main[i].data.zoneId, zone->guid);
    }
    int lastUnlock = 0;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        SCOPED_TRACE(extras[i].name);
        EXPECT_EQ(extras[i].asset.number, static_cast<int>(i) + 1);
        EXPECT_EQ(extras[i].asset.levelType, 1);
        EXPECT_GE(extras[i].asset.requireAmountOfObjectivesToUnlock, lastUnlock);
        lastUnlock = extras[i].asset.requireAmountOfObjectivesToUnlock;
    }

    // Identity: a fixed guid, the base name of both text files (the map takes a level's guid
    // from its metadata file's name), never shared; a name in every language.
    std::set<std::string> guids, keys;
    auto& texts = Engine::Localization::Instance();
    for (const auto* list : {&main, &extras}) {
        for (const StoryLevel& level : *list) {
            SCOPED_TRACE(level.name);
            EXPECT_TRUE(Engine::Guid::IsValidText(level.meta.guid));
            EXPECT_TRUE(guids.insert(level.meta.guid).second) << "guid shared with another level";
            EXPECT_EQ(level.asset.levelDataAsset, "levels/" + level.meta.guid + ".level");
            EXPECT_EQ(level.asset.metaDataAsset, "levels/" + level.meta.guid + ".lmeta");
            EXPECT_TRUE(keys.insert(level.asset.levelNameKey).second);
            for (const char* language : {"en", "es"}) {
                ASSERT_TRUE(texts.SetCurrentLanguage(language));
                const auto name = texts.Find("Level_Name/" + level.asset.levelNameKey);
                EXPECT_TRUE(name && !name->empty()) << level.asset.levelNameKey << " in " << language;
            }
        }
    }

    // The first level teaches: open from the start, the smallest of the story, one of each goal.
    const StoryLevel& first = main.front();
    for (const StoryLevel& level : main) {
        if (&level == &first) continue;
        EXPECT_LT(CountItems(first.data), CountItems(level.data)) << level.name;
    }
    EXPECT_EQ(first.data.hiddenObjects.definitionsGuid.size(), 1u);
    EXPECT_EQ(first.data.hiddenFairies.instanceGuids.size(), 1u);
    EXPECT_EQ(first.data.photoSets.size(), 1u);
}

// The file form is what the level records write: reading a text and writing it again gives
// the same bytes, and the compact form reads back to the same record.
TEST_F(StoryLevels, EachLevelsTextsAreTheRecordsOwnFileForm) {
    for (const char* list : {"Main", "Extras"}) {
        for (const StoryLevel& level : Levels(list)) {
            SCOPED_TRACE(level.name);
            Engine::LogCapture log;
            EXPECT_EQ(EngineJsonSerialization::ToJson(level.data, true), level.levelText);
            EXPECT_EQ(EngineJsonSerialization::ToJson(level.meta, true), level.metaText);
            const std::string compact = EngineJsonSerialization::ToJson(level.data, false);
            const auto again = LevelTextReader::ReadLevelData(compact);
            ASSERT_TRUE(again);
            EXPECT_EQ(EngineJsonSerialization::ToJson(*again, true), level.levelText);
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0) << "a member the records do not know";
        }
    }
}

TEST_F(StoryLevels, EachLevelHoldsWhatItsMetadataCountsAndEveryIdResolves) {
    auto& texts = Engine::Localization::Instance();
    std::set<std::string> snapGuids;
    for (const char* list : {"Main", "Extras"}) {
        for (const StoryLevel& level : Levels(list)) {
            SCOPED_TRACE(level.name);
            const LevelData& data = level.data;
            EXPECT_EQ(level.meta.snapsCount, static_cast<int>(data.photoSets.size()));
            EXPECT_EQ(level.meta.hiddenObjectsCount, static_cast<int>(data.hiddenObjects.definitionsGuid.size()));
            EXPECT_EQ(level.meta.hiddenFairiesCount, static_cast<int>(data.hiddenFairies.instanceGuids.size()));
            EXPECT_FALSE(level.meta.levelName.empty());
            EXPECT_FALSE(level.meta.isOnline);
            EXPECT_TRUE(level.meta.author.empty());
            EXPECT_EQ(data.filterName, "NO_LUT");
            EXPECT_TRUE(data.daytime == "Day" || data.daytime == "Evening" || data.daytime == "Night") << data.daytime;
            EXPECT_LE(CountItems(data), LevelTextReader::kItemLimit);
            EXPECT_LE(LevelTextReader::ItemDepth(data.entities), LevelTextReader::kMaxItemDepth);

            // Items: known definitions of the level's zone, ids unique, children in an area of
            // their parent; chests that pay.
            std::map<std::string, int> placedPerDefinition;
            std::set<std::string> instances;
            int payingChests = 0;
            Walk(data.entities, [&](const EntityData& record, const EntityData* parent) {
                Game::EntityDefinition* definition = database->Get(record.definitionGuid);
                ASSERT_NE(definition, nullptr) << record.definitionGuid;
                ++placedPerDefinition[record.definitionGuid];
                EXPECT_TRUE(instances.insert(record.instanceGuid).second) << record.instanceGuid;
                EXPECT_TRUE(Engine::Guid::IsValidText(record.instanceGuid));
                ASSERT_TRUE(definition->Zone());
                EXPECT_EQ(definition->Zone()->guid, data.zoneId) << definition->AssetName() << " is of another zone";
                if (parent) {
                    EXPECT_EQ(record.parentEntityInstanceGuid, parent->instanceGuid);
                    EXPECT_FALSE(definition->CanOnlyBePlacedOnGround()) << definition->AssetName();
                } else {
                    EXPECT_EQ(record.parentEntityInstanceGuid, "");
                    EXPECT_EQ(record.locationInstanceGuid, "DefaultGroundLocation");
                }
                const std::string& assetName = definition->AssetName();
                if (assetName.ends_with("_TreasureChest") && record.coinsValue + record.ticketsValue > 0) ++payingChests;
            });
            EXPECT_GE(payingChests, 1) << "a story level has a treasure chest with a reward";

            // Hidden objects: listed once, each with placed items to find.
            std::set<std::string> hidden;
            for (const std::string& id : data.hiddenObjects.definitionsGuid) {
                EXPECT_TRUE(hidden.insert(id).second) << id << " listed twice";
                EXPECT_NE(database->Get(id), nullptr) << id;
                EXPECT_GE(placedPerDefinition[id], 1) << id << " has nothing placed to find";
            }
            EXPECT_GE(hidden.size(), 1u);

            // Fairies: each under a placed item, one per item.
            std::set<std::string> fairies;
            for (const std::string& id : data.hiddenFairies.instanceGuids) {
                EXPECT_TRUE(fairies.insert(id).second) << id << " hides two fairies";
                EXPECT_TRUE(instances.count(id)) << id << " is no placed item";
            }
            EXPECT_GE(fairies.size(), 1u);

            // Snaps: a fixed guid (progress remembers snaps by it), a text in every language,
            // items of known definitions that the level itself offers.
            EXPECT_GE(data.photoSets.size(), 1u);
            for (const auto& snap : data.photoSets) {
                SCOPED_TRACE(snap.description);
                EXPECT_TRUE(Engine::Guid::IsValidText(snap.guid));
                EXPECT_TRUE(snapGuids.insert(snap.guid).second) << "snap guid used twice";
                EXPECT_FALSE(snap.entities.empty());
                std::map<std::string, int> needed;
                Walk(snap.entities, [&](const EntityData& record, const EntityData*) {
                    EXPECT_NE(database->Get(record.definitionGuid), nullptr) << record.definitionGuid;
                    EXPECT_FALSE(instances.count(record.instanceGuid)) << "a snap item shares a placed item's id";
                    ++needed[record.definitionGuid];
                });
                for (const auto& [id, count] : needed)
                    EXPECT_GE(placedPerDefinition[id], count) << "the level has too few " << id << " to copy the snap";
                for (const char* language : {"en", "es"}) {
                    ASSERT_TRUE(texts.SetCurrentLanguage(language));
                    const auto text = texts.Find("Snaps/" + snap.description);
                    EXPECT_TRUE(text && !text->empty()) << snap.description << " in " << language;
                }
            }
        }
    }
}

// --- built headless ------------------------------------------------------------------------

constexpr int kWidth = 1280, kHeight = 720;

class StoryLevelsBuilt : public StoryLevels {
protected:
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("story levels", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        if (!device_) GTEST_SKIP() << "no graphics device here";
        StoryLevels::SetUp();
        Game::RegisterZoneAssetKinds();
        Game::EntityTemplates::RegisterAll();
        Game::ZoneBackdrops::RegisterAll();
        Engine::Random::Seed(1207);
    }
    void TearDown() override {
        Engine::RenderSystem::SetAmbient(Engine::Color::White());
        StoryLevels::TearDown();
    }

    void Shoot(const std::string& file) {
        world.Step(1.0f / 60.0f);
        device_->BindDefaultTarget();
        Engine::Gfx::ImageRGBA picture{kWidth, kHeight, {}};
        EXPECT_TRUE(Engine::Gfx::ReadPixels(0, 0, kWidth, kHeight, picture.pixels));
        EXPECT_TRUE(Engine::Gfx::SavePng(picture, std::string(FF_TEST_OUTPUT_DIR) + "/" + file));
    }

    Engine::World world;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

TEST_F(StoryLevelsBuilt, EveryItemStandsWhereTheDropRulesWouldPutIt) {
    for (const char* list : {"Main", "Extras"}) {
        for (const StoryLevel& level : Levels(list)) {
            SCOPED_TRACE(level.name);
            Engine::LogCapture log;
            auto* registry = Engine::GameObject::Create("InstancedEntities")->AddComponent<Game::InstancedEntities>();
            registry->entitiesDatabase = database;
            auto* zones = Engine::GameObject::Create("ZoneController")->AddComponent<Game::ZoneController>();
            zones->zoneTagGroup = Engine::AssetRef<Game::ZoneTagGroup>("Default");
            zones->defaultZone = Engine::AssetRef<Game::ZoneTag>("Forest");
            zones->SetBackground(level.data.zoneId);
            Engine::GameObject& clock = Game::DayCycleSetup::Create();
            Game::DayTimeController::Instance()->SetTime(std::string_view(level.data.daytime));
            for (const EntityData& record : level.data.entities) Game::InstancedEntities::CreateEntityFromData(record);
            world.Step(1.0f / 60.0f);

            const auto items = registry->Elements();
            EXPECT_EQ(static_cast<int>(items->size()), CountItems(level.data));
            std::set<std::string> fairyIds(level.data.hiddenFairies.instanceGuids.begin(),
                                           level.data.hiddenFairies.instanceGuids.end());
            Engine::Bounds bounds;
            bool first = true;
            for (const auto& ref : *items) {
                Game::Entity* item = ref.Get();
                ASSERT_NE(item, nullptr);
                Game::Grabbable* grabbable = item->Grabbable();
                ASSERT_NE(grabbable, nullptr);
                const Game::ILocation* standsOn = grabbable->CurrentLocation();
                ASSERT_NE(standsOn, nullptr) << item->gameObject().GetName();
                const Game::ILocation& wouldLand = Game::GrabbingPlacement::FindLocation(*grabbable);
                EXPECT_EQ(&wouldLand, standsOn) << item->gameObject().GetName() << " stands on " << standsOn->Id()
                                                << " but would land on " << wouldLand.Id();
                fairyIds.erase(item->InstanceId());
                const Engine::Bounds b = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(item->gameObject());
                if (first) bounds = b;
                bounds.Encapsulate(b);
                first = false;
            }
            EXPECT_TRUE(fairyIds.empty()) << "a fairy's item was not built";
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

            // The whole level in view, with a margin of the zone's ground around it.
            auto* cameraObject = Engine::GameObject::Create("Main Camera");
            cameraObject->SetTag("MainCamera");
            cameraObject->transform().SetPosition({bounds.center.x, bounds.center.y, -10});
            auto* camera = cameraObject->AddComponent<Engine::Camera>();
            const float aspect = static_cast<float>(kWidth) / kHeight;
            camera->SetOrthographicSize(std::max(bounds.extents.y, bounds.extents.x / aspect) * 1.2f);
            Shoot("story_" + level.name + ".png");

            for (const auto& ref : *items)
                if (ref) Engine::Destroy(&ref->gameObject());
            if (zones->currentBackground) Engine::Destroy(zones->currentBackground.Get());
            Engine::Destroy(&zones->gameObject());
            Engine::Destroy(&registry->gameObject());
            Engine::Destroy(&clock);
            Engine::Destroy(cameraObject);
            world.Step(1.0f / 60.0f);
        }
    }
}

}  // namespace
