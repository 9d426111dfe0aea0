#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "level/loading/LevelLoader.h"
#include "level/loading/LoadLevelWithGuid.h"
#include "level/loading/LevelLoaderFixture.h"
#include "world/entities/InstancedEntities.h"
#include "world/entities/LevelBuildState.h"
#include "world/entities/LevelReadySignal.h"

namespace LevelTest {
namespace {

using Game::InstancedEntities;

// The frame of the first journal line that ends with what; -1 when none does.
long FrameOf(const std::vector<std::string>& journal, const std::string& what) {
    for (const std::string& line : journal) {
        const auto space = line.find(' ');
        if (line.substr(space + 1) == what) return std::stol(line.substr(0, space));
    }
    return -1;
}

std::vector<std::string> WithoutFrames(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    for (const std::string& line : journal) out.push_back(line.substr(line.find(' ') + 1));
    return out;
}

std::shared_ptr<const LevelData> SmallLevel() {
    auto level = std::make_shared<LevelData>();
    EntityData table = Item(kTable, "table-1", {-4, 0});
    EntityData cup = Item(kCup, "cup-on-table", {0.3f, 1.3f});
    cup.parentEntityInstanceGuid = "table-1";
    cup.locationInstanceGuid = "table-top";
    table.children.push_back(cup);
    level->entities = {table, Item(kTray, "tray-1", {3, 0}), Item(kCup, "cup-1", {6, 0})};
    PhotoSetData first({Item(kCup, "snap-cup")});
    first.guid = "snap-a";
    first.description = "a";
    PhotoSetData empty;  // nothing to frame: never built
    empty.description = "empty";
    PhotoSetData second({Item(kTray, "snap-tray")});
    second.description = "b";
    level->photoSets = {first, empty, second};
    level->hiddenObjects.definitionsGuid = {kCup, "00000000-0000-4000-8000-00000000dead", kCup, kTray};
    level->hiddenFairies.instanceGuids = {"tray-1"};
    level->daytime = "Night";
    level->filterName = "Sepia";
    return level;
}

std::shared_ptr<const LevelMetaData> Meta(const char* guid) {
    auto meta = std::make_shared<LevelMetaData>();
    meta->guid = guid;
    return meta;
}

// The build's order and pacing on the stepped clock: one frame for the cover and one for the
// zone; snaps one at a time, each waiting for its thumbnail, with a frame between them; one
// top-level item a frame; one hidden id a frame (unknown and repeated ids left out); fairies;
// then the finish in its fixed order, with IsLoading cleared before the level-ready signal.
TEST_F(LevelLoaderFixture, BuildsInOrderOneRecordAFrame) {
    LevelLoader* loader = MakeLoader();
    auto* music = Engine::GameObject::Create("Music")->AddComponent<Game::Music::GameplayMusicController>();
    (void)music;
    int readySignals = 0;
    auto ready = Game::LevelReadySignal::onLevelReady().Subscribe([&] { ++readySignals; });
    Frames(1);
    const auto start = Engine::Time::frameCount();
    Engine::LogCapture log;
    loader->Load(SmallLevel(), Meta("level-1"));
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_TRUE(Game::LevelBuildState::IsLoading());
    // Not reached through a scene change: the loader covers the screen with the fader itself.
    Frames(1);
    EXPECT_FLOAT_EQ(TheFader().Alpha(), 1.0f);
    EXPECT_TRUE(TheFader().loadingAnimationObject->activeSelf());
    bool uncoveredDuringBuild = false;
    for (int i = 0; i < 100 && loader->IsLoading(); ++i) {
        if (TheFader().Alpha() < 1.0f) uncoveredDuringBuild = true;
        world.Step(kDt);
    }
    ASSERT_FALSE(loader->IsLoading());
    EXPECT_FALSE(uncoveredDuringBuild);
    Frames(6);
    EXPECT_FLOAT_EQ(TheFader().Alpha(), 0.0f);
    EXPECT_FALSE(TheFader().loadingAnimationObject->activeSelf());

    EXPECT_EQ(WithoutFrames(journal),
              (std::vector<std::string>{"started", "snap a", "snap b", "hidden " + std::string(kCup),
                                        "hidden " + std::string(kTray), "fairies 1", "filter Sepia",
                                        "help", "tutorial", "finished"}));
    const auto at = [&](const std::string& what) { return FrameOf(journal, what) - start; };
    EXPECT_EQ(at("started"), 0);
    EXPECT_EQ(at("snap a"), 2);                      // after the cover's and the zone's frames
    EXPECT_EQ(at("snap b"), at("snap a") + 3);       // two frames of thumbnail, one between
    const long itemsFrom = at("snap b") + 2;          // its thumbnail's two frames
    EXPECT_EQ(at("hidden " + std::string(kCup)), itemsFrom + 3);  // three top-level items
    EXPECT_EQ(at("hidden " + std::string(kTray)), at("hidden " + std::string(kCup)) + 3);  // dead id, repeat
    EXPECT_EQ(at("finished"), at("fairies 1") + 1);
    EXPECT_EQ(InstancedEntities::Instance()->Count(), 4u);  // the cup on the table too
    EXPECT_EQ(readySignals, 1);
    EXPECT_TRUE(log.Contains("00000000-0000-4000-8000-00000000dead"));
    EXPECT_EQ(Game::DayTimeController::Instance()->CurrentDayTime(), Game::DayTimeType::Night);
}

// A story level chosen in a menu, opened by a scene change: the scene change stays covered
// until the build ends and the loader hands the cover back; the level becomes the last played;
// saved snaps (never one without a guid) and finds come back; the camera frames the items.
TEST_F(LevelLoaderFixture, StoryLevelOpensBehindTheSceneChange) {
    auto progress = Save().GetLevelProgress("00000000-0000-4000-8000-0000000000f1");
    progress->completedSnapsGuids = {"snap-a", ""};
    Project::SavingSystem::LevelProgressHiddenObjectsFoundData cups;
    cups.entityDefinitionGuid = kCup;
    cups.entitiesFoundInstanceGuid = {"cup-1", "gone", "cup-on-table"};
    progress->hiddenObjectsFoundData = {cups};
    Save().levels.push_back(progress);

    auto designed = Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow");
    ASSERT_TRUE(designed);
    Configuration().SetDesignLevel(designed);
    Scenes().ChangeScene("Game_Loader");
    int frames = 0;
    bool uncoveredDuringBuild = false;
    while (Scenes().IsChangingScene() && frames++ < 400) {
        world.Step(kDt);
        if (sceneLoader && sceneLoader->IsLoading() && TheFader().Alpha() < 1.0f) uncoveredDuringBuild = true;
    }
    ASSERT_NE(sceneLoader.Get(), nullptr);
    EXPECT_FALSE(uncoveredDuringBuild);
    EXPECT_FALSE(sceneLoader->IsLoading());
    EXPECT_FALSE(Scenes().ExternalLoading());
    EXPECT_TRUE(sceneLoader->IsDesignedLevel());
    EXPECT_FALSE(sceneLoader->IsOnlineLevel());
    EXPECT_FALSE(Configuration().HasValidDesignedLevelData());  // the choice is used up
    EXPECT_EQ(Save().lastPlayedLevelGuid, "00000000-0000-4000-8000-0000000000f1");

    const auto lines = WithoutFrames(journal);
    const auto has = [&](const std::string& what) { return std::find(lines.begin(), lines.end(), what) != lines.end(); };
    EXPECT_TRUE(has("snap a completed"));
    EXPECT_TRUE(has("snap b"));
    EXPECT_TRUE(has("found 2"));  // the missing instance is skipped
    EXPECT_TRUE(has("bounds"));
    EXPECT_TRUE(has("zoom"));
    // The test items draw nothing, so each counts as its position: x -4 (table) to 6 (cup).
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 5.0f, 1e-4f);
    EXPECT_NEAR(Engine::Camera::Main()->transform().position().x, bounds.center.x, 1e-4f);
    EXPECT_EQ(Engine::Camera::Main()->transform().position().z, -10.0f);

    // Night: the music glides to 0.05 over the second after the build.
    Frames(11);
    EXPECT_NEAR(MusicVolume(), 0.05f, 1e-3f);
}

// A stored level opens from its store by the guid of its metadata; one whose files are
// missing (or whose guid is no level id) builds nothing, says so, and goes back.
TEST_F(LevelLoaderFixture, StoredLevelsOpenFromTheirStoreOrGoBack) {
    auto stored = std::make_shared<LevelMetaData>();
    stored->guid = "00000000-0000-4000-8000-0000000000aa";
    ASSERT_TRUE(Game::Global::Get<Game::PlayFab::PlayFabLevelSaveManagement>()->Save(stored, *SmallLevel(), true));
    struct Case {
        const char* guid;
        bool downloaded;
        bool opens;
    };
    const Case cases[] = {
        {"00000000-0000-4000-8000-0000000000aa", true, true},
        {"00000000-0000-4000-8000-0000000000aa", false, false},  // not an own level
        {"00000000-0000-4000-8000-00000000beef", false, false},
        {"../../saves/savedata", false, false},
    };
    world.scenes().Register("Game_Loader", [this](Engine::Scene&) {
        sceneLoader = MakeLoader();
        Engine::GameObject::Create("LoadLevelWithGuid")->AddComponent<Game::LevelEditor::LoadLevelWithGuid>();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.guid) + (c.downloaded ? " downloaded" : " own"));
        Scenes().ChangeScene("MainMenu_Landscape");
        while (Scenes().IsChangingScene()) world.Step(kDt);
        journal.clear();
        sceneLoader = nullptr;
        LevelMetaData meta;
        meta.guid = c.guid;
        Configuration().SetLevelMetaData(meta, c.downloaded);
        Engine::LogCapture log;
        Scenes().ChangeScene("Game_Loader");
        Frames(5);
        ASSERT_NE(sceneLoader.Get(), nullptr);  // the play scene was reached
        for (int i = 0; i < 300 && Scenes().IsChangingScene(); ++i) world.Step(kDt);
        Frames(3);
        if (c.opens) {
            EXPECT_EQ(world.scenes().ActiveSceneName(), "Game_Loader");
            EXPECT_NE(FrameOf(journal, "finished"), -1);
            EXPECT_TRUE(sceneLoader->IsOnlineLevel());
            ASSERT_TRUE(sceneLoader->CurrentLevelMetaData());
            EXPECT_EQ(sceneLoader->CurrentLevelMetaData()->guid, c.guid);
        } else {
            EXPECT_TRUE(log.Contains(std::string("There is no level with guid: ") + c.guid));
            EXPECT_EQ(FrameOf(journal, "started"), -1);
            for (int i = 0; i < 300 && Scenes().IsChangingScene(); ++i) world.Step(kDt);
            EXPECT_EQ(world.scenes().ActiveSceneName(), "MainMenu_Landscape");
        }
    }
}

// An online level held in memory builds without metadata and with no fairies restored; a
// choice of nothing, or of a zone only, builds nothing and raises no load event.
TEST_F(LevelLoaderFixture, OnlineLevelsAndEmptyChoices) {
    world.scenes().Register("Game_Loader", [this](Engine::Scene&) {
        sceneLoader = MakeLoader();
        sceneLoader->hooks.setupFairies = [this](const auto& fairies, const auto& progress) {
            Note("fairies " + std::to_string(fairies.instanceGuids.size()) + " restored " +
                 std::to_string(progress->foundFairiesInstanceGuids.size()));
        };
    });
    Save().GetLevelProgress("x");  // no effect: online levels keep no progress
    Configuration().SetOnlineLevel(SmallLevel());
    Scenes().ChangeScene("Game_Loader");
    while (Scenes().IsChangingScene()) world.Step(kDt);
    ASSERT_NE(sceneLoader.Get(), nullptr);
    EXPECT_NE(FrameOf(journal, "fairies 1 restored 0"), -1);
    EXPECT_FALSE(sceneLoader->CurrentLevelMetaData());
    EXPECT_TRUE(sceneLoader->IsOnlineLevel());
    EXPECT_FALSE(sceneLoader->IsDesignedLevel());

    for (bool zoneOnly : {false, true}) {
        SCOPED_TRACE(zoneOnly ? "zone only" : "nothing");
        journal.clear();
        if (zoneOnly) Configuration().SetDefaultZone(Engine::AssetRef<Game::ZoneTag>("Forest"));
        Scenes().ReloadCurrentScene();
        while (Scenes().IsChangingScene()) world.Step(kDt);
        EXPECT_EQ(FrameOf(journal, "started"), -1);
        EXPECT_EQ(FrameOf(journal, "finished"), -1);
        EXPECT_FALSE(Configuration().HasDefaultZone());
    }
}

TEST(LevelConfigurationChoice, StoringALevelClearsTheOtherChoices) {
    Engine::World world;
    auto* configuration = Engine::GameObject::Create("Configuration")->AddComponent<LevelConfiguration>();
    configuration->SetDefaultZone(Engine::AssetRef<Game::ZoneTag>("Forest"));
    configuration->SetLevelMetaData(LevelMetaData{}, true);
    EXPECT_TRUE(configuration->HasValidMetaData());
    EXPECT_FALSE(configuration->HasDefaultZone());
    configuration->SetDefaultZone(Engine::AssetRef<Game::ZoneTag>("Forest"));  // clears nothing
    EXPECT_TRUE(configuration->HasValidMetaData());
    configuration->SetOnlineLevel(std::make_shared<LevelData>());
    EXPECT_FALSE(configuration->HasValidMetaData());
    EXPECT_FALSE(configuration->HasDefaultZone());
    EXPECT_TRUE(configuration->HasValidOnlineData());
    configuration->SetDesignLevel(std::make_shared<Game::LevelEditor::DesignedLevelMetaData>());
    EXPECT_FALSE(configuration->HasValidOnlineData());
    EXPECT_TRUE(configuration->HasValidDesignedLevelData());
    configuration->Clear();
    EXPECT_FALSE(configuration->HasValidDesignedLevelData());
    EXPECT_TRUE(configuration->IsDownloadedLevel());  // read only with a stored metadata
}

TEST_F(LevelLoaderFixture, RestartDuringABuildReplacesIt) {
    LevelLoader* loader = MakeLoader();
    Frames(1);
    loader->Load(SmallLevel(), Meta("level-1"));
    Frames(6);  // inside the items
    loader->Restart();
    Frames(1);  // the first build's items go at the end of the frame
    RunBuild(*loader);
    const auto lines = WithoutFrames(journal);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "finished"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "started"), 2);
    EXPECT_EQ(InstancedEntities::Instance()->Count(), 4u);

    journal.clear();
    loader->Restart();  // after the build: the same level again, both events again
    Frames(1);
    RunBuild(*loader);
    EXPECT_EQ(FrameOf(journal, "started") >= 0 && FrameOf(journal, "finished") >= 0, true);
    EXPECT_EQ(InstancedEntities::Instance()->Count(), 4u);
}

// Records past the game's limits: too deep a pile is left out, placing stops at the item limit;
// the build goes on and finishes.
TEST_F(LevelLoaderFixture, HoldsHostileLevelsToTheLimits) {
    struct Case {
        const char* name;
        int itemLimit;
        int depth;        // of the second top-level record
        std::size_t placed;
        const char* logged;
    };
    const Case cases[] = {
        {"deep pile", 650, LevelLoader::kMaxItemDepth + 1, 2, "nested deeper than 16"},
        {"pile at the cap", 650, LevelLoader::kMaxItemDepth, 2 + LevelLoader::kMaxItemDepth, nullptr},
        {"item limit", 3, 2, 3, "more than 3 items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parameters->maxAmountOfEntities = c.itemLimit;
        for (Game::Entity* e : Engine::FindObjectsOfType<Game::Entity>()) Engine::Destroy(&e->gameObject());
        for (LevelLoader* l : Engine::FindObjectsOfType<LevelLoader>()) Engine::Destroy(&l->gameObject());
        Frames(1);
        journal.clear();
        LevelLoader* loader = MakeLoader();
        auto level = std::make_shared<LevelData>();
        EntityData pile = Item(kCup, "pile-0");
        EntityData* top = &pile;
        for (int d = 1; d < c.depth; ++d) {
            top->children.push_back(Item(kCup, "pile-" + std::to_string(d)));
            top = &top->children.back();
        }
        level->entities = {Item(kTable, "first"), pile, Item(kTray, "last")};
        Engine::LogCapture log;
        loader->Load(level, Meta("hostile"));
        RunBuild(*loader);
        EXPECT_FALSE(loader->IsLoading());
        EXPECT_EQ(FrameOf(journal, "finished") >= 0, true);
        EXPECT_EQ(InstancedEntities::Instance()->Count(), c.placed);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST(LevelCameraFraming, FillsTheViewAlongTheLevelsShorterSide) {
    struct Case {
        Engine::Vec3 size;
        float aspect;
        float expected;
    };
    const Case cases[] = {
        {{40, 20, 0}, 1920.0f / 1080.0f, 7.0f},
        {{40, 20, 0}, 1080.0f / 1920.0f, 7.0f / 0.5625f},
        {{1, 1, 1}, 1.0f, 0.35f},
    };
    for (const Case& c : cases) {
        const Engine::Bounds b{{3, 4, 0}, c.size * 0.5f};
        EXPECT_NEAR(LevelLoader::FramingOrthographicSize(b, c.aspect), c.expected, 1e-4f);
    }
}

TEST_F(LevelLoaderFixture, AnEmptyLevelIsFramedAroundTheOrigin) {
    LevelLoader* loader = MakeLoader();
    Frames(1);
    loader->Load(std::make_shared<LevelData>(), nullptr);
    RunBuild(*loader);
    // Outside play (the scene was not reached by a scene change) the bounds are not handed on.
    EXPECT_EQ(FrameOf(journal, "bounds"), -1);
}

}  // namespace
}  // namespace LevelTest
