// The story levels of the content pack: the two lists in play order, each level's two texts
// and what they hold, and each level built headless with every item asked where the drop
// rules would put it, then drawn into the test output for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/audio/MusicController.h"
#include "core/saving/EngineJsonSerialization.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveProgressManager.h"
#include "core/scenes/Fader.h"
#include "core/scenes/SceneController.h"
#include "core/scenes/TipsController.h"
#include "core/startup/Global.h"
#include "core/startup/SystemStartup.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/utils/ServiceLocator.h"
#include "level/loading/LevelConfiguration.h"
#include "level/loading/LevelLoader.h"
#include "world/daycycle/DayTimeType.h"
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
#include "level/database/DesignedLevelMetaData.h"
#include "level/database/LevelsDatabase.h"
#include "level/filters/PhotoFiltersDatabase.h"
#include "level/records/HashUtil.h"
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
#include "world/grabbing/GrabbingUtils.h"
#include "world/locations/DefaultGroundLocation.h"
#include "world/zones/ZoneBackdrops.h"
#include "world/zones/ZoneController.h"
#include "world/zones/ZoneTag.h"
#include "world/zones/ZoneTagGroup.h"
#include "tests/level/story/StoryLevelScene.h"
#include "tests/support/TestFader.h"

namespace {

using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::EntityData;
using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelMetaData;
using Project::SavingSystem::LevelTextReader;

using Game::LevelEditor::DesignedLevelMetaData;
using Game::LevelEditor::DesignedLevelType;
using Game::LevelEditor::LevelsDatabase;

// Keeps the raw file texts beside the records parsed from them, so a test can write a record out
// again and compare it with the exact bytes it came from. The records are copies, independent of
// the asset.
struct StoryLevel {
    std::string name;
    std::shared_ptr<DesignedLevelMetaData> asset;
    std::string levelText, metaText;
    LevelData data;
    LevelMetaData meta;
};

// Every record of the tree, parents before their children.
void Walk(const std::vector<EntityData>& records, const std::function<void(const EntityData&, const EntityData*)>& visit,
          const EntityData* parent = nullptr) {
    // Preorder walk: for A holding B holding C, followed by D, the visits are (A, null), (B, A),
    // (C, B), (D, null). The parent pointer points into the vector being walked, so the visitor
    // must not keep it beyond the life of the records. A failed ASSERT inside a visitor leaves
    // only that visit; the walk goes on with the children and siblings.
    for (const EntityData& record : records) {
        visit(record, parent);
        Walk(record.children, visit, &record);
    }
}

// Nested children count as items too; the build test holds this total equal to the number of
// elements in the registry.
int CountItems(const LevelData& data) {
    int count = 0;
    for (const EntityData& record : data.entities) count += EntityData::RecursiveCount(record);
    return count;
}

class StoryLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The root and the asset kinds come before the first Load, which depends on both. If the
        // database is missing, the fatal failure keeps the test body from running, so tests may
        // use the pointer without checking it.
        Engine::Assets::SetRoot(FF_DEFAULT_ASSETS_DIR);
        Game::RegisterWorldAssetKinds();
        database = Engine::Assets::Load<Game::EntitiesDatabase>("Default");
        ASSERT_TRUE(database);
    }
    void TearDown() override {
        // The language and the asset root are shared by the whole process, and the tests change
        // both, so they are put back here for whichever test runs next.
        Engine::Localization::Instance().Reset();
        Engine::Assets::SetRoot("");
    }

    // The levels of a list with both texts read; a level that cannot be read fails the test.
    static std::vector<StoryLevel> Levels(const char* list) {
        // Checks here are EXPECT followed by a return or continue, because ASSERT can only be used
        // in a function returning void. A level that fails is left out of the result, so the
        // returned list can be shorter than the one in the pack.
        std::vector<StoryLevel> levels;
        const auto names = Engine::Assets::Load<LevelsDatabase>(list);
        EXPECT_TRUE(names) << list;
        if (!names) return levels;
        for (const auto& ref : names->Levels()) {
            SCOPED_TRACE(ref.Name());
            StoryLevel level;
            level.name = ref.Name();
            level.asset = Engine::Assets::Load<DesignedLevelMetaData>(ref.Name());
            EXPECT_TRUE(level.asset);
            if (!level.asset) continue;
            const auto levelText = level.asset->LevelDataSourceAsset().Text();
            const auto metaText = level.asset->MetaDataSourceAsset().Text();
            const auto data = level.asset->GetLevelData();
            const auto meta = level.asset->GetLevelMetaData();
            EXPECT_TRUE(levelText && metaText && data && meta);
            // The four results are dereferenced below, so a missing one has to leave the loop even
            // though the failure is already recorded.
            if (!levelText || !metaText || !data || !meta) continue;
            level.levelText = *levelText;
            level.metaText = *metaText;
            level.data = *data;
            level.meta = *meta;
            levels.push_back(std::move(level));
        }
        return levels;
    }

    // The tests resolve definition ids against this instance, and the built levels get the same
    // one for their item registry, so both sides speak of the same definitions.
    std::shared_ptr<Game::EntitiesDatabase> database;
};

TEST_F(StoryLevels, TheListsHoldTheStoryInPlayOrder) {
    const std::vector<StoryLevel> main = Levels("Main");
    const std::vector<StoryLevel> extras = Levels("Extras");
    // Has to be fatal: the loop below runs to main.size() and indexes two tables of eight entries,
    // so a longer list would read past their end. It also catches levels that Levels left out.
    ASSERT_EQ(main.size(), 8u);
    ASSERT_EQ(extras.size(), 3u);

    // Two levels per zone, the zones in the order the map shows them, each asking for more
    // objectives than the one before.
    const std::vector<int> unlocks = {0, 2, 4, 6, 9, 12, 15, 18};
    // Entry i of both tables belongs to the level numbered i + 1. For i = 4 the level must have
    // number 5, need 9 objectives and lie in the Farm zone. Adding or moving a level means
    // changing both tables together.
    const std::vector<std::string> zones = {"Forest", "Forest", "Beach", "Beach", "Farm", "Farm", "City", "City"};
    for (std::size_t i = 0; i < main.size(); ++i) {
        SCOPED_TRACE(main[i].name);
        EXPECT_EQ(main[i].asset->Number(), static_cast<int>(i) + 1);
        EXPECT_EQ(main[i].asset->RequireAmountOfObjectivesToUnlock(), unlocks[i]);
        EXPECT_EQ(main[i].asset->LevelType(), DesignedLevelType::Main);
        const auto zone = Engine::Assets::Load<Game::ZoneTag>(zones[i]);
        ASSERT_TRUE(zone);
        EXPECT_EQ(main[i].data.zoneId, zone->guid);
    }
    // Extras have no fixed thresholds; they only may not fall along the list, so equal neighbours
    // pass. With 3, 3, 5 the test passes, with 3, 5, 4 the third level fails.
    int lastUnlock = 0;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        SCOPED_TRACE(extras[i].name);
        EXPECT_EQ(extras[i].asset->Number(), static_cast<int>(i) + 1);
        EXPECT_EQ(extras[i].asset->LevelType(), DesignedLevelType::Extras);
        EXPECT_GE(extras[i].asset->RequireAmountOfObjectivesToUnlock(), lastUnlock);
        lastUnlock = extras[i].asset->RequireAmountOfObjectivesToUnlock();
    }

    // Identity: a fixed guid, the base name of both text files (the map takes a level's guid
    // from its metadata file's name), never shared; a name in every language.
    std::set<std::string> guids, keys;
    // Both sets are filled across the two lists, so an extra level that reuses the guid or name
    // key of a main level fails as well.
    auto& texts = Engine::Localization::Instance();
    for (const auto* list : {&main, &extras}) {
        for (const StoryLevel& level : *list) {
            SCOPED_TRACE(level.name);
            EXPECT_TRUE(Engine::Guid::IsValidText(level.meta.guid));
            // insert gives false in second when the value was already there, which makes the check
            // and the bookkeeping one step.
            EXPECT_TRUE(guids.insert(level.meta.guid).second) << "guid shared with another level";
            EXPECT_EQ(level.asset->LevelDataSourceAsset().Path(), "levels/" + level.meta.guid + ".level");
            EXPECT_EQ(level.asset->MetaDataSourceAsset().Path(), "levels/" + level.meta.guid + ".lmeta");
            EXPECT_TRUE(keys.insert(level.asset->LevelNameKey()).second);
            for (const char* language : {"en", "es"}) {
                // Fatal, because after a failed switch the lookup below would say nothing about
                // the language being tested. The last language stays selected until TearDown
                // resets it.
                ASSERT_TRUE(texts.SetCurrentLanguage(language));
                const auto name = texts.Find("Level_Name/" + level.asset->LevelNameKey());
                EXPECT_TRUE(name && !name->empty()) << level.asset->LevelNameKey() << " in " << language;
            }
        }
    }

    // The first level teaches: open from the start, the smallest of the story, one of each goal.
    const StoryLevel& first = main.front();
    // The first level is left out by address, since it can't be smaller than itself. The
    // comparison is strict: another main level with the same number of items fails.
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
    // Levels has already parsed the files by the time the loop body runs, so the log captured for
    // a level covers just the writing and reading done here.
    for (const char* list : {"Main", "Extras"}) {
        for (const StoryLevel& level : Levels(list)) {
            SCOPED_TRACE(level.name);
            Engine::LogCapture log;
            // A byte comparison, so a hand edit that changes only white space, member order or
            // number format in the file fails too. Such a file has to be written again through the
            // serializer.
            EXPECT_EQ(EngineJsonSerialization::ToJson(level.data, true), level.levelText);
            EXPECT_EQ(EngineJsonSerialization::ToJson(level.meta, true), level.metaText);
            const std::string compact = EngineJsonSerialization::ToJson(level.data, false);
            const auto again = LevelTextReader::ReadLevelData(compact);
            ASSERT_TRUE(again);
            // The record read back is written in the indented form and compared with the file,
            // which checks every written member without needing an equality operator on LevelData.
            EXPECT_EQ(EngineJsonSerialization::ToJson(*again, true), level.levelText);
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0) << "a member the records do not know";
        }
    }
}

TEST_F(StoryLevels, EachLevelHoldsWhatItsMetadataCountsAndEveryIdResolves) {
    auto& texts = Engine::Localization::Instance();
    const auto filters = Game::PhotoFilters::PhotoFiltersDatabase::LoadDefault();
    ASSERT_TRUE(filters);
    // Declared outside both loops so that snap guids are unique over all levels of both lists. The
    // item, hidden object and fairy sets further down start empty for each level.
    std::set<std::string> snapGuids;
    for (const char* list : {"Main", "Extras"}) {
        for (const StoryLevel& level : Levels(list)) {
            SCOPED_TRACE(level.name);
            const LevelData& data = level.data;
            EXPECT_EQ(level.meta.snapsCount, static_cast<int>(data.photoSets.size()));
            EXPECT_EQ(level.meta.hiddenObjectsCount, static_cast<int>(data.hiddenObjects.definitionsGuid.size()));
            EXPECT_EQ(level.meta.hiddenFairiesCount, static_cast<int>(data.hiddenFairies.instanceGuids.size()));
            // The hash is taken over the compact form, not over the indented text in the file. Any
            // change to a value written in the level data therefore needs new metadata, even when
            // the three counts stay the same.
            EXPECT_EQ(level.meta.hash,
                      Game::Scripts::Utils::HashUtil::GetHashFromText(EngineJsonSerialization::ToJson(data, false)))
                << "the metadata was written for other content";
            EXPECT_FALSE(level.meta.levelName.empty());
            EXPECT_FALSE(level.meta.isOnline);
            EXPECT_TRUE(level.meta.author.empty());
            EXPECT_NE(filters->Get(data.filterName), nullptr) << "no colour filter named " << data.filterName;
            EXPECT_TRUE(data.daytime == "Day" || data.daytime == "Evening" || data.daytime == "Night") << data.daytime;
            EXPECT_LE(CountItems(data), LevelTextReader::kItemLimit);
            EXPECT_LE(LevelTextReader::ItemDepth(data.entities), LevelTextReader::kMaxItemDepth);

            // Items: known definitions of the level's zone, ids unique, children in an area of
            // their parent; chests that pay.
            std::map<std::string, int> placedPerDefinition;
            // This set and placedPerDefinition are filled by the walk below and read by the hidden
            // object, fairy and snap checks after it, so the walk has to stay first.
            std::set<std::string> instances;
            int payingChests = 0;
            Walk(data.entities, [&](const EntityData& record, const EntityData* parent) {
                Game::EntityDefinition* definition = database->Get(record.definitionGuid);
                // A failure here ends the visit for this record only. It is then missing from the
                // counts, so later checks on the same id can fail as a consequence.
                ASSERT_NE(definition, nullptr) << record.definitionGuid;
                ++placedPerDefinition[record.definitionGuid];
                EXPECT_TRUE(instances.insert(record.instanceGuid).second) << record.instanceGuid;
                EXPECT_TRUE(Engine::Guid::IsValidText(record.instanceGuid));
                ASSERT_TRUE(definition->Zone());
                EXPECT_EQ(definition->Zone()->guid, data.zoneId) << definition->AssetName() << " is of another zone";
                // A nested record must name the record that holds it, and its definition must
                // allow a place other than the ground. A flower on a table passes; an item limited
                // to the ground fails even if its ids are right.
                if (parent) {
                    EXPECT_EQ(record.parentEntityInstanceGuid, parent->instanceGuid);
                    EXPECT_FALSE(definition->CanOnlyBePlacedOnGround()) << definition->AssetName();
                } else {
                    EXPECT_EQ(record.parentEntityInstanceGuid, "");
                    EXPECT_EQ(record.locationInstanceGuid, "DefaultGroundLocation");
                }
                const std::string& assetName = definition->AssetName();
                // Chests are recognised by the end of their asset name, so the content has to keep
                // that naming. Coins and tickets are added: 0 coins and 2 tickets pay, 0 and 0 do
                // not. Empty chests are allowed as long as one in the level pays.
                if (assetName.ends_with("_TreasureChest") && record.coinsValue + record.ticketsValue > 0) ++payingChests;
            });
            EXPECT_GE(payingChests, 1) << "a story level has a treasure chest with a reward";

            // Hidden objects: listed once, each with placed items to find.
            std::set<std::string> hidden;
            for (const std::string& id : data.hiddenObjects.definitionsGuid) {
                EXPECT_TRUE(hidden.insert(id).second) << id << " listed twice";
                EXPECT_NE(database->Get(id), nullptr) << id;
                // Indexing the map adds a zero for an id that was never placed, so a missing
                // definition fails the comparison instead of throwing.
                EXPECT_GE(placedPerDefinition[id], 1) << id << " has nothing placed to find";
            }
            EXPECT_GE(hidden.size(), 1u);

            // Fairies: each under a placed item, one per item.
            std::set<std::string> fairies;
            for (const std::string& id : data.hiddenFairies.instanceGuids) {
                EXPECT_TRUE(fairies.insert(id).second) << id << " hides two fairies";
                // Fairies are listed by instance id, hidden objects by definition id. Swapping the
                // two kinds in the data would fail here and above.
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
                // Counted afresh for each snap, so two snaps may rely on the same placed items. A
                // snap showing three of one definition needs at least three of it in the level,
                // nested ones included.
                std::map<std::string, int> needed;
                Walk(snap.entities, [&](const EntityData& record, const EntityData*) {
                    EXPECT_NE(database->Get(record.definitionGuid), nullptr) << record.definitionGuid;
                    // Snap items are records of their own and must have other instance ids than
                    // the placed items, though they share definitions with them.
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
// World time per step. The limit of 2000 frames in Open therefore allows at most 200 units of
// world time for a scene change.
constexpr float kDt = 0.1f;

// The game's way into a story level: the level chosen in the level configuration, a scene
// change to "Game_Loader" behind the fader, and the scene's loader building it. The level
// registries that come later in the game are stood in for by the loader's hooks, which write
// down what the build hands them.
class StoryLevelsBuilt : public StoryLevels {
protected:
    // One device serves the whole suite. When it can't be opened the pointer stays null and each
    // test skips itself in SetUp.
    static void SetUpTestSuite() { device_ = TestSupport::OpenHiddenDevice("story levels", kWidth, kHeight); }
    static void TearDownTestSuite() { TestSupport::CloseHiddenDevice(device_); }
    void SetUp() override {
        // A skip returns before anything below has run, but googletest still calls TearDown, so
        // the steps there must cope with a fixture that was never set up.
        if (!device_) GTEST_SKIP() << "no graphics device here";
        dataDir = std::filesystem::temp_directory_path() / "ff-story-levels";
        // Clears what an interrupted earlier run may have left, so that each test starts without
        // saved progress.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // Must come before ManualExecute: the Global built there carries the save manager, which
        // has to find the temporary directory and not a player's real one.
        Project::SavingSystem::SaveCore::SetPersistentDataPath(dataDir.string());
        StoryLevels::SetUp();
        // Zone kinds, item templates and backdrops are registered before any scene is built,
        // because the level build looks them up by name or id.
        Game::RegisterZoneAssetKinds();
        Game::EntityTemplates::RegisterAll();
        Game::ZoneBackdrops::RegisterAll();
        // A fixed seed makes random draws repeat from run to run, so a failure or a changed
        // picture can be reproduced.
        Engine::Random::Seed(1207);
        // The builders are registered before ManualExecute, which needs "Global" to exist. They
        // capture this, so they may not outlive the fixture; the world that holds them is its
        // member.
        world.resources().Register("Global", [this](Engine::GameObject& root) { BuildGlobal(root); });
        world.resources().Register("Gameplay", [](Engine::GameObject&) {});
        world.scenes().Register("Game_Loader", [this](Engine::Scene&) { BuildPlayScene(); });
        Game::SystemStartup::ManualExecute();
        ASSERT_TRUE(Game::Global::IsReady());
    }
    void TearDown() override {
        // Ambient light is static state of the render system, and a level opened at evening or
        // night may have left it changed for the next test.
        Engine::RenderSystem::SetAmbient(Engine::Color::White());
        StoryLevels::TearDown();
        std::filesystem::remove_all(dataDir);
    }

    void BuildGlobal(Engine::GameObject& root) {
        // The input argument keeps its default, so no InputController is created. The qualified
        // name is needed because this method hides the function of the same name.
        StoryLevelScene::BuildGlobal(root);
    }

    void BuildPlayScene() {
        // Runs on every change to "Game_Loader", so the registry and loader pointers are replaced
        // with each level opened. Hold neither across a call to Open.
        registry = StoryLevelScene::BuildLevelWorld(database);

        // The hooks append to these lists and count up, so without the reset the second level
        // would still show the snaps of the first and finished would be 2.
        built = {};
        loader = Engine::GameObject::Create("LevelLoader")->AddComponent<Game::LevelEditor::LevelLoader>();
        auto& h = loader->hooks;
        // The callable handed back answers true on its first call, so nothing that polls it is
        // kept waiting for a snap.
        h.buildSnap = [this](const Project::SavingSystem::PhotoSetData& snap, bool) {
            built.snaps.push_back(snap.guid);
            return [] { return true; };
        };
        // A null definition still adds an entry, so the later comparison with the records sees the
        // right length and positions instead of a crash.
        h.registerHiddenObject = [this](const std::shared_ptr<Game::EntityDefinition>& d) {
            built.hidden.push_back(d ? d->Id() : "");
        };
        // Assigned, not appended: a second call would replace the first.
        h.setupFairies = [this](const auto& fairies, const auto&) { built.fairies = fairies.instanceGuids; };
        h.setGameplayBounds = [this](const Engine::Bounds& b) { built.bounds = b; };
        loader->onLevelLoadFinished.Add([this] { ++built.finished; });
    }

    // Opens the level as the story map does and waits for the scene change to end.
    void Open(const std::shared_ptr<DesignedLevelMetaData>& level) {
        // The level is chosen before the change starts, since the loader takes it from the
        // configuration. Reaching the frame limit reports nothing here; the test notices it by its
        // checks on the loader. Unlike OpenStoryLevel there is no second wait for the loader, so
        // the level must be complete by the time the change ends.
        Game::Global::Get<Game::LevelEditor::LevelConfiguration>()->SetDesignLevel(level);
        auto* scenes = Game::Global::Get<Game::SceneController>();
        scenes->ChangeScene("Game_Loader");
        for (int frame = 0; scenes->IsChangingScene() && frame < 2000; ++frame) world.Step(kDt);
    }

    // Steps the world one more frame before reading the pixels, so checks on the state right after
    // loading belong before it.
    void Shoot(const std::string& file) { StoryLevelScene::Shoot(world, *device_, kWidth, kHeight, file, kDt); }

    struct Built {
        std::vector<std::string> snaps, hidden, fairies;
        Engine::Bounds bounds{};
        int finished = 0;
    };

    Engine::World world;
    std::filesystem::path dataDir;
    // Neither pointer owns anything: both components belong to game objects of the current play
    // scene.
    Game::InstancedEntities* registry = nullptr;
    Game::LevelEditor::LevelLoader* loader = nullptr;
    Built built;
    static inline Engine::Gfx::GraphicsDevice* device_ = nullptr;
};

// All levels are opened one after another in the same world, so this also covers leaving one story
// level for the next. A failed ASSERT ends the whole run, not just the current level.
TEST_F(StoryLevelsBuilt, EachLevelOpensFromASceneChangeWithEveryItemWhereTheDropRulesWouldPutIt) {
    for (const char* list : {"Main", "Extras"}) {
        for (const StoryLevel& level : Levels(list)) {
            SCOPED_TRACE(level.name);
            // Starts before the scene change, so errors logged while leaving the old scene,
            // building the new one and running the checks all count for this level.
            Engine::LogCapture log;
            Open(level.asset);
            ASSERT_NE(loader, nullptr);
            EXPECT_FALSE(loader->IsLoading());
            // Exactly one, so both a load that never finished and one that finished twice are
            // caught.
            EXPECT_EQ(built.finished, 1);
            EXPECT_TRUE(loader->IsDesignedLevel());
            EXPECT_EQ(Game::Global::Get<Game::Fader>()->Alpha(), 0.0f) << "the screen is uncovered";

            // What the build handed on matches the records, and through them the metadata.
            EXPECT_EQ(static_cast<int>(built.snaps.size()), level.meta.snapsCount);
            // Comparing the vectors checks the order of the calls as well as the ids.
            EXPECT_EQ(built.hidden, level.data.hiddenObjects.definitionsGuid);
            EXPECT_EQ(static_cast<int>(built.hidden.size()), level.meta.hiddenObjectsCount);
            EXPECT_EQ(built.fairies, level.data.hiddenFairies.instanceGuids);
            EXPECT_EQ(static_cast<int>(built.fairies.size()), level.meta.hiddenFairiesCount);
            EXPECT_EQ(Game::DayTimeController::Instance()->CurrentDayTime(),
                      Game::ParseDayTimeType(level.data.daytime));

            const auto items = registry->Elements();
            EXPECT_EQ(static_cast<int>(items->size()), CountItems(level.data));
            // A copy to cross off: each built item removes its id, and whatever remains belongs to
            // a fairy whose item is missing. built.fairies stays whole for the covering check
            // below.
            std::set<std::string> fairyItems(built.fairies.begin(), built.fairies.end());
            Engine::Bounds view{};
            bool first = true;
            for (const auto& ref : *items) {
                Game::Entity* item = ref.Get();
                ASSERT_NE(item, nullptr);
                Game::Grabbable* grabbable = item->Grabbable();
                ASSERT_NE(grabbable, nullptr);
                const Game::ILocation* standsOn = grabbable->CurrentLocation();
                ASSERT_NE(standsOn, nullptr) << item->gameObject().GetName();
                const Game::ILocation& wouldLand = Game::GrabbingPlacement::FindLocation(*grabbable);
                // Compares addresses, so the drop rules must choose the very location the loader
                // put the item on. An equal id on another location object would not do.
                EXPECT_EQ(&wouldLand, standsOn) << item->gameObject().GetName() << " stands on " << standsOn->Id()
                                                << " but would land on " << wouldLand.Id();
                fairyItems.erase(item->InstanceId());
                const Engine::Bounds b = Quellis::Utils::BoundsExtension::CalculateRendererBoundsOfAllChildren(item->gameObject());
                // The first item's bounds replace the empty start value. Otherwise the origin
                // would be stretched in: items spanning x from 10 to 16 would give a view from 0
                // to 16.
                if (first) view = b;
                view.Encapsulate(b);
                first = false;
            }
            EXPECT_TRUE(fairyItems.empty()) << "a fairy's item was not built";

            // Findable: every hidden object has an instance that no other item covers, and no
            // item hiding a fairy is covered (the editor holds its levels to the same rule).
            std::map<std::string, int> uncovered;
            for (const auto& ref : *items) {
                Game::Entity* item = ref.Get();
                const bool covered = Game::GrabbingUtils::IsEntityOccluded(*item);
                // Counts per definition, so one visible copy is enough: with three copies and two
                // of them covered the object still passes. A fairy hides under one particular
                // instance, so there a single covered item is a failure.
                if (!covered) ++uncovered[item->Definition()->Id()];
                if (covered && std::count(built.fairies.begin(), built.fairies.end(), item->InstanceId()))
                    ADD_FAILURE() << "the fairy's " << item->gameObject().GetName() << " is covered by another item";
            }
            for (const std::string& id : built.hidden) EXPECT_GE(uncovered[id], 1) << "every " << id << " is covered";
            // Only errors are held against the level; warnings pass.
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

            // The whole level in view for the picture (play starts closer in), with a margin.
            auto* camera = Engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            camera->transform().SetPosition({view.center.x, view.center.y, -10});
            // The cast keeps this from being an integer division, which would give 1 instead of
            // about 1.78.
            const float aspect = static_cast<float>(kWidth) / kHeight;
            // The larger of the two sizes fits both directions. With extents of 16 by 6 the width
            // needs 16 / 1.78 = 9, more than the 6 for the height, and the margin makes it 10.8.
            camera->SetOrthographicSize(std::max(view.extents.y, view.extents.x / aspect) * 1.2f);
            Shoot("story_" + level.name + ".png");
        }
    }
}

}  // namespace
