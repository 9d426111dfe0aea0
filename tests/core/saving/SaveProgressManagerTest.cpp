#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataFolderFixture.h"
#include "FaultyPlatformIO.h"
#include "core/saving/SaveHelper.h"
#include "core/saving/SaveProgressManager.h"
#include "core/saving/SimpleSaveExecution.h"
#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "engine/object/Resources.h"

using namespace Project::SavingSystem;

namespace {

class SaveManagerTest : public DataFolderFixture {
protected:
    SaveProgressManager& Manager() {
        if (!manager) manager = Engine::GameObject::Create("SaveProgressManager")->AddComponent<SaveProgressManager>();
        return *manager;
    }
    // A demo build: the save switch decides whether the file is used at all.
    void MakeDemoBuild(bool saveSystemOn) {
        auto* global = Engine::GameObject::Create("Global")->AddComponent<Game::Global>();
        global->demoSettings = std::make_shared<Game::DemoSettings>();
        global->demoSettings->isEnabled = true;
        global->demoSettings->isSaveSystemEnabled = saveSystemOn;
    }
    std::string SaveFileText() { return ReadFile("saves/savedata.save"); }
    bool SaveFileExists() { return std::filesystem::exists(Full("saves/savedata.save")); }

    Engine::Ref<SaveProgressManager> manager;
};

TEST_F(SaveManagerTest, FirstUseReadsTheFileOnceAndSaveStampsTheVersion) {
    WriteFile("saves/savedata.save", R"({"version": "0.0.1", "coins": 40})");
    EXPECT_EQ(Manager().SaveData().coins, 40);
    EXPECT_EQ(Manager().SaveData().version, "0.0.1");  // an older file keeps its version until saved
    WriteFile("saves/savedata.save", R"({"coins": 1})");
    EXPECT_EQ(Manager().SaveData().coins, 40);  // memory is the truth once read

    std::vector<std::string> events;
    auto s1 = Manager().onSavingStarted.Subscribe(
        [&] { events.push_back(Manager().IsSaveDataSaving() ? "started/saving" : "started"); });
    auto s2 = Manager().onSavingFinished.Subscribe(
        [&] { events.push_back(Manager().IsSaveDataSaving() ? "finished/saving" : "finished"); });
    Manager().SaveData().tickets = 3;
    Manager().Save();
    EXPECT_EQ(events, (std::vector<std::string>{"started/saving", "finished"}));
    const auto written = SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->version, SaveProgressManager::ApplicationVersion());
    EXPECT_EQ(written->coins, 40);
    EXPECT_EQ(written->tickets, 3);
    EXPECT_EQ(SaveProgressManager::SaveFilePath(), "saves/savedata.save");
}

TEST_F(SaveManagerTest, NoFileMeansAFreshRecordAndNothingWritten) {
    EXPECT_FALSE(std::filesystem::exists(Full("saves")));
    Manager();
    EXPECT_TRUE(std::filesystem::is_directory(Full("saves"))) << "made when the manager is created";
    EXPECT_EQ(Manager().SaveData().coins, 0);
    EXPECT_FALSE(SaveFileExists());
    Manager().Save(true);
    EXPECT_TRUE(SaveFileExists());
}

TEST_F(SaveManagerTest, TheFirstManagerIsTheInstance) {
    EXPECT_EQ(SaveProgressManager::Instance(), nullptr);
    SaveProgressManager* first = &Manager();
    auto* second = Engine::GameObject::Create("Another")->AddComponent<SaveProgressManager>();
    EXPECT_EQ(SaveProgressManager::Instance(), first);
    Engine::Destroy(&first->gameObject());
    world.Step(0.016f);
    EXPECT_EQ(SaveProgressManager::Instance(), nullptr);
    (void)second;
}

TEST_F(SaveManagerTest, TutorialKeysAreWrittenOnlyWhenForced) {
    Manager().SaveTutorialCompletion("tutorial_welcomeMessage", false);
    EXPECT_FALSE(SaveFileExists());
    Manager().SaveTutorialCompletion("tutorial_firstlevel", true);
    auto written = SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->tutorials.doneTutorialsList,
              (std::vector<std::string>{"tutorial_welcomeMessage", "tutorial_firstlevel"}));
    const std::string before = SaveFileText();
    Manager().SaveTutorialCompletion("tutorial_welcomeMessage", false);
    EXPECT_EQ(Manager().SaveData().tutorials.doneTutorialsList.size(), 2u);
    EXPECT_EQ(SaveFileText(), before);
}

TEST_F(SaveManagerTest, DeletingTheSaveStartsAFreshGame) {
    Manager().SaveData().coins = 10;
    Manager().Save();
    Manager().DeleteCurrentSaveFile();
    EXPECT_FALSE(SaveFileExists());
    EXPECT_EQ(Manager().SaveData().coins, 0);
    Manager().Save();
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 0);
}

TEST_F(SaveManagerTest, DemoBuildWithTheSaveSystemOffNeverTouchesTheFile) {
    WriteFile("saves/savedata.save", R"({"coins": 99})");
    MakeDemoBuild(false);
    int events = 0;
    auto a = Manager().onSavingStarted.Subscribe([&] { ++events; });
    auto b = Manager().onLoadingStarted.Subscribe([&] { ++events; });
    EXPECT_FALSE(Manager().IsSavingEnabled());
    EXPECT_EQ(Manager().SaveData().coins, 0);
    Manager().SaveData().coins = 5;
    Manager().Save(true);
    Manager().Load();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(SaveFileText(), R"({"coins": 99})");
    Manager().DeleteCurrentSaveFile();  // still removes what a full build left
    EXPECT_FALSE(SaveFileExists());
}

TEST_F(SaveManagerTest, DemoBuildWithTheSaveSystemOnUsesTheFile) {
    WriteFile("saves/savedata.save", R"({"coins": 99})");
    MakeDemoBuild(true);
    int loads = 0;
    auto sub = Manager().onLoadingFinished.Subscribe([&] { ++loads; });
    Manager().Load();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Manager().SaveData().coins, 99);
}

TEST_F(SaveManagerTest, ACorruptSaveIsKeptAsideAndTheGameGoesOn) {
    WriteFile("saves/savedata.save", "{\"coins\": 12, \"levels\": [");
    EXPECT_EQ(Manager().SaveData().coins, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "savedata.save.corrupt-"));
    Manager().SaveData().coins = 1;
    Manager().Save();
    const auto names = Listing("saves");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "savedata.save");
    EXPECT_EQ(ReadFile("saves/" + names[1]), "{\"coins\": 12, \"levels\": [");
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 1);
}

TEST_F(SaveManagerTest, AFailedSaveKeepsThePreviousFileAndSaysSo) {
    Manager().SaveData().coins = 1;
    Manager().Save();
    const std::string before = SaveFileText();
    SaveCore::SetPlatform(std::make_shared<Testing::FaultyPlatformIO>(CommonPlatformIO::WriteStep::WriteData, false));
    int finished = 0;
    auto sub = Manager().onSavingFinished.Subscribe([&] { ++finished; });
    Manager().SaveData().coins = 2;
    Manager().Save();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Manager().IsSaveDataSaving());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "savedata.save"));
    EXPECT_EQ(SaveFileText(), before);
}

TEST_F(SaveManagerTest, TheThrottleDefersAndMergesSaves) {
    SaveCore::savingHasWaitTime = true;
    SaveCore::waitTimeBetweenSaves = 1.0f;
    Manager().SaveData().coins = 1;
    Manager().Save(true);  // immediate: writes and stamps the time
    Manager().SaveData().coins = 2;
    Manager().Save();
    Manager().SaveData().coins = 3;
    Manager().Save();  // replaces the pending one
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 1);
    int saves = 0;
    auto sub = Manager().onSavingFinished.Subscribe([&] { ++saves; });
    for (int i = 0; i < 70; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 3);
}

TEST_F(SaveManagerTest, SaveButtons) {
    Manager().SaveData().coins = 7;
    auto* helper = Engine::GameObject::Create("SaveButton")->AddComponent<SaveHelper>();
    helper->Save();
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 7);
    Manager().SaveData().coins = 8;
    auto* simple = Engine::GameObject::Create("SimpleSave")->AddComponent<SimpleSaveExecution>();
    simple->Save();
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 8);

    Engine::DestroyImmediate(&Manager().gameObject());
    helper->Save();  // no manager: an error, not a crash
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no save manager"));
}

}  // namespace
