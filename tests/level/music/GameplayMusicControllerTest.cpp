#include "level/loading/LevelLoaderFixture.h"
#include "level/music/GameplayMusicController.h"

namespace LevelTest {
namespace {

using Game::DayTimeType;
using Game::Music::GameplayMusicController;

TEST(GameplayMusicVolume, FollowsTheTimeOfDay) {
    const std::pair<DayTimeType, float> cases[] = {{DayTimeType::Day, 1.0f},
                                                   {DayTimeType::Evening, 0.5f},
                                                   {DayTimeType::Night, 0.05f},
                                                   {static_cast<DayTimeType>(7), 0.0f}};
    for (const auto& [dayTime, volume] : cases) EXPECT_FLOAT_EQ(GameplayMusicController::VolumeFor(dayTime), volume);
}

// Changes of the time of day during a build leave the volume alone; the build's end applies
// the final time of day over one second; after it, a change glides the volume again.
TEST_F(LevelLoaderFixture, MusicFollowsTheDayOnlyOnceTheLevelIsBuilt) {
    LevelLoader* loader = MakeLoader();
    Frames(1);
    auto level = std::make_shared<LevelData>();
    level->entities = {Item(kTable, "t"), Item(kTray, "r"), Item(kCup, "c")};
    level->daytime = "Evening";
    loader->Load(level, nullptr);
    // Starts during the build, as in a level scene, and hears the clock every frame from then.
    Engine::GameObject::Create("Music")->AddComponent<GameplayMusicController>();
    Frames(2);
    Game::DayTimeController::Instance()->SetNight();
    Frames(1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.3f);  // as the scene found it
    RunBuild(*loader);
    Frames(5);  // half-way through the glide
    EXPECT_GT(MusicVolume(), 0.3f);
    EXPECT_LT(MusicVolume(), 0.5f);
    // The running clock tells its time every frame, and each telling starts the glide afresh.
    Frames(40);
    EXPECT_NEAR(MusicVolume(), 0.5f, 1e-2f);

    Game::DayTimeController::Instance()->SetDay();
    Frames(40);
    EXPECT_NEAR(MusicVolume(), 1.0f, 1e-2f);
}

// Story-level progress reaches the save data only while a story level is shown, replacing the
// level's earlier record; nothing is written to disk.
TEST_F(LevelLoaderFixture, LevelProgressIsKeptOnlyForStoryLevels) {
    using Project::SavingSystem::LevelProgressData;
    using Project::SavingSystem::SaveProgressManager;
    auto& saves = *SaveProgressManager::Instance();
    auto record = std::make_shared<LevelProgressData>();
    record->levelGuid = "own-level";
    MakeLoader();  // an own level: not a story level
    Frames(1);
    saves.SaveLevelProgress(record);
    EXPECT_TRUE(Save().levels.empty());

    auto designed = Engine::Assets::Load<Game::LevelEditor::DesignedLevelMetaData>("Meadow");
    ASSERT_TRUE(designed);
    Configuration().SetDesignLevel(designed);
    Scenes().ChangeScene("Game_Loader");
    while (Scenes().IsChangingScene()) world.Step(kDt);
    ASSERT_TRUE(sceneLoader && sceneLoader->IsDesignedLevel());
    auto older = std::make_shared<LevelProgressData>();
    older->levelGuid = "story";
    auto newer = std::make_shared<LevelProgressData>();
    newer->levelGuid = "story";
    newer->completedSnapsGuids = {"s"};
    saves.SaveLevelProgress(older);
    saves.SaveLevelProgress(record);
    saves.SaveLevelProgress(newer);
    ASSERT_EQ(Save().levels.size(), 2u);
    EXPECT_EQ(Save().levels[0], newer);
    EXPECT_EQ(Save().levels[1], record);
    EXPECT_FALSE(std::filesystem::exists(dataDir / SaveProgressManager::SaveFilePath()));
}

}  // namespace
}  // namespace LevelTest
