/*
 * Tests the component that owns the save record in memory and decides when it meets the file. The
 * record is read at its first use; after that, callers change it in place and Save writes it out,
 * with events around the work. The tests place a file, a demo setting or a failing back end first,
 * then drive the manager and compare memory, disk and log. The wait between saves is static state
 * in SaveCore, put back by the fixture, and its delay passes only as the world is stepped.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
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
    // Makes the manager on the first call and returns the same one later. A test can therefore put
    // a save file or the demo settings in place before the manager exists.
    SaveProgressManager& Manager() {
        if (!manager) manager = Engine::GameObject::Create("SaveProgressManager")->AddComponent<SaveProgressManager>();
        return *manager;
    }
    // A demo build: the save switch decides whether the file is used at all.
    void MakeDemoBuild(bool saveSystemOn) {
        // Nothing passes the settings to the manager. It has to find them through the Global
        // component in the world, and the tests create that before their first call of Manager.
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
    // Changes the file behind the manager's back. The value must stay 40, because the record is
    // not read again on each access.
    WriteFile("saves/savedata.save", R"({"coins": 1})");
    EXPECT_EQ(Manager().SaveData().coins, 40);  // memory is the truth once read

    std::vector<std::string> events;
    auto s1 = Manager().onSavingStarted.Subscribe(
        [&] { events.push_back(Manager().IsSaveDataSaving() ? "started/saving" : "started"); });
    auto s2 = Manager().onSavingFinished.Subscribe(
        [&] { events.push_back(Manager().IsSaveDataSaving() ? "finished/saving" : "finished"); });
    Manager().SaveData().tickets = 3;
    Manager().Save();
    // The saving flag is already set when the first event runs and already cleared when the second
    // one does, so a listener can rely on it.
    EXPECT_EQ(events, (std::vector<std::string>{"started/saving", "finished"}));
    const auto written = SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath());
    ASSERT_TRUE(written.has_value());
    // Save replaces the 0.0.1 that came from the file, while the coins read from that file are
    // kept.
    EXPECT_EQ(written->version, SaveProgressManager::ApplicationVersion());
    EXPECT_EQ(written->coins, 40);
    EXPECT_EQ(written->tickets, 3);
    EXPECT_EQ(SaveProgressManager::SaveFilePath(), "saves/savedata.save");
}

TEST_F(SaveManagerTest, NoFileMeansAFreshRecordAndNothingWritten) {
    EXPECT_FALSE(std::filesystem::exists(Full("saves")));
    Manager();
    EXPECT_TRUE(std::filesystem::is_directory(Full("saves"))) << "made when the manager is created";
    // Asking for the record makes one with defaults but no file. Only the save below creates that.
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
    // The manager is checked only after a step has carried out the Destroy. The second manager
    // does not move up, so the instance is null although one still exists.
    world.Step(0.016f);
    EXPECT_EQ(SaveProgressManager::Instance(), nullptr);
    (void)second;
}

TEST_F(SaveManagerTest, TutorialKeysAreWrittenOnlyWhenForced) {
    // Without the force flag the key goes only into memory. The forced call after it writes the
    // whole record, which is why the file then holds both keys in the order they were added.
    Manager().SaveTutorialCompletion("tutorial_welcomeMessage", false);
    EXPECT_FALSE(SaveFileExists());
    Manager().SaveTutorialCompletion("tutorial_firstlevel", true);
    auto written = SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->tutorials.doneTutorialsList,
              (std::vector<std::string>{"tutorial_welcomeMessage", "tutorial_firstlevel"}));
    const std::string before = SaveFileText();
    // Completing a tutorial twice adds no second entry.
    Manager().SaveTutorialCompletion("tutorial_welcomeMessage", false);
    EXPECT_EQ(Manager().SaveData().tutorials.doneTutorialsList.size(), 2u);
    EXPECT_EQ(SaveFileText(), before);
}

TEST_F(SaveManagerTest, DeletingTheSaveStartsAFreshGame) {
    Manager().SaveData().coins = 10;
    Manager().Save();
    Manager().DeleteCurrentSaveFile();
    EXPECT_FALSE(SaveFileExists());
    // Deleting also replaces the record in memory. If the 10 coins survived there, the next save
    // would bring the deleted game back.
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
    // The file holds 99, so 0 proves that it was not read. The record in memory still works and
    // can be changed.
    EXPECT_EQ(Manager().SaveData().coins, 0);
    Manager().SaveData().coins = 5;
    Manager().Save(true);
    Manager().Load();
    // Save and Load return without raising their events, so a listener sees no sign of work that
    // was not done.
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
    // The text breaks off inside the list, so not even the coins before it are used and the game
    // starts from 0.
    WriteFile("saves/savedata.save", "{\"coins\": 12, \"levels\": [");
    EXPECT_EQ(Manager().SaveData().coins, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "savedata.save.corrupt-"));
    Manager().SaveData().coins = 1;
    Manager().Save();
    const auto names = Listing("saves");
    // One is the new save and the other the broken file, which keeps its full text for a later
    // rescue.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "savedata.save");
    EXPECT_EQ(ReadFile("saves/" + names[1]), "{\"coins\": 12, \"levels\": [");
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 1);
}

// Whatever stands where the save belongs, the game starts with a readable record, says why in
// the log, and the next save destroys nothing that stood there.
TEST_F(SaveManagerTest, HostileSaveFilesAreRefusedAndNothingIsLost) {
    const std::string file = "saves/savedata.save";
    // The cap is 16777216 bytes, the number expected in the error text below.
    const std::size_t cap = SaveProgressManager::maxSaveFileBytes;
    // What the next save finds and leaves: the place free to be written, the old file renamed
    // beside the new one, or an obstacle that stays and makes the save fail.
    enum class After { Read, MovedAside, LeftInPlace };
    struct Case {
        const char* name;
        std::function<void()> make;
        int coins;          // in the record the game goes on with
        const char* error;  // in the log; null for none
        After after;
    };
    // PaddedTo fills with spaces, which JSON ignores, so size is the only difference between the
    // first two cases. The object text has 12 bytes; without its brace 11 remain, and 16777216 -
    // 11 - 1 = 16777204 spaces plus the brace give exactly the cap. The nested case is small but
    // 600 lists deep, over the limit of 512.
    const Case cases[] = {
        {"a save exactly at the cap", [&] { WriteFile(file, PaddedTo(R"({"coins": 7})", cap)); }, 7, nullptr,
         After::Read},
        // Readable but for its size: only the cap refuses it.
        {"one byte over the cap", [&] { WriteFile(file, PaddedTo(R"({"coins": 7})", cap + 1)); }, 0,
         "holds 16777217 bytes, more than the 16777216", After::MovedAside},
        {"far over the cap", [&] { SparseFile(file, std::uintmax_t{1} << 30); }, 0, "holds 1073741824 bytes",
         After::MovedAside},
        {"nested too deep", [&] { WriteFile(file, NestedMember(R"({"coins": 7)", "levels", 600)); }, 0,
         "deeper than 512", After::MovedAside},
        {"a folder", [&] {
             std::filesystem::create_directories(Full(file));
             WriteFile(file + "/keep.txt", "mine");
         },
         0, "A folder stands at", After::LeftInPlace},
        // Opening it must not wait for a writer; the save takes its place (a pipe holds nothing).
        {"a pipe", [&] {
             // The loop has removed the folder, and mkfifo does not create missing parents.
             std::filesystem::create_directories(Full("saves"));
             // A failed assertion here leaves only this lambda, not the test, so the checks below
             // would still run.
             ASSERT_EQ(::mkfifo(Full(file).c_str(), 0600), 0);
         },
         0, "Something that is not a file stands at", After::Read},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Full("saves"));
        c.make();
        // Taken before the manager can move the file, to show later that it was kept whole. A
        // folder or a pipe has no size to compare and gets 0.
        const std::uintmax_t size = std::filesystem::is_regular_file(Full(file)) ? std::filesystem::file_size(Full(file)) : 0;
        log.Clear();
        // Each case needs a new manager, because an earlier one would answer from memory and not
        // look at the file. The managers of earlier cases still exist, so the test uses this
        // pointer and not the shared instance.
        auto* manager = Engine::GameObject::Create("SaveProgressManager")->AddComponent<SaveProgressManager>();

        EXPECT_EQ(manager->SaveData().coins, c.coins) << c.name;
        if (c.error) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << c.name;
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, Full(file).string())) << c.name;
        } else {
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << c.name;
        }

        // No case starts with 1 coin, so reading 1 back proves that the file was written by this
        // save.
        manager->SaveData().coins = 1;
        manager->Save();
        const auto names = Listing("saves");
        switch (c.after) {
            case After::Read:
                EXPECT_EQ(names, std::vector<std::string>{"savedata.save"}) << c.name;
                EXPECT_EQ(SaveCore::Read<SaveData>(file)->coins, 1) << c.name;
                break;
            case After::MovedAside:
                // Kept whole beside the new save, which went through.
                ASSERT_EQ(names.size(), 2u) << c.name;
                EXPECT_EQ(names[1].rfind("savedata.save.corrupt-", 0), 0u) << c.name;
                EXPECT_EQ(std::filesystem::file_size(Full("saves/" + names[1])), size) << c.name;
                EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, names[1])) << c.name;
                EXPECT_EQ(SaveCore::Read<SaveData>(file)->coins, 1) << c.name;
                break;
            case After::LeftInPlace:
                // The save cannot go there and says so; the folder and what it holds stay.
                EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Could not write")) << c.name;
                // A request to delete the save must not remove a folder with its contents either.
                // The file inside is read after this call.
                manager->DeleteCurrentSaveFile();
                EXPECT_EQ(names, std::vector<std::string>{"savedata.save"}) << c.name;
                EXPECT_EQ(ReadFile(file + "/keep.txt"), "mine") << c.name;
                break;
        }
    }
}

TEST_F(SaveManagerTest, AFailedSaveKeepsThePreviousFileAndSaysSo) {
    Manager().SaveData().coins = 1;
    Manager().Save();
    const std::string before = SaveFileText();
    // The back end writes half of the data and then fails, without the crash, so the clean-up
    // still runs.
    SaveCore::SetPlatform(std::make_shared<Testing::FaultyPlatformIO>(CommonPlatformIO::WriteStep::WriteData, false));
    int finished = 0;
    auto sub = Manager().onSavingFinished.Subscribe([&] { ++finished; });
    Manager().SaveData().coins = 2;
    Manager().Save();
    // The finished event also follows a failed save, so it tells listeners that the work is over
    // and not that it succeeded. Only the log and the unchanged file show the failure.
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
    // Less than a second has passed since the immediate save, so this one only waits, and the file
    // still holds 1 after both calls.
    Manager().Save();
    Manager().SaveData().coins = 3;
    Manager().Save();  // replaces the pending one
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 1);
    int saves = 0;
    auto sub = Manager().onSavingFinished.Subscribe([&] { ++saves; });
    // Seventy steps of a sixtieth of a second make about 1.17 seconds, past the wait of 1 second.
    // Exactly one save must run in that time, and it writes 3, the record as it is then.
    for (int i = 0; i < 70; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 3);
}

TEST_F(SaveManagerTest, SaveButtons) {
    Manager().SaveData().coins = 7;
    auto* helper = Engine::GameObject::Create("SaveButton")->AddComponent<SaveHelper>();
    helper->Save();
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 7);
    // Another value, so that the second button cannot pass on the file the first one wrote.
    Manager().SaveData().coins = 8;
    auto* simple = Engine::GameObject::Create("SimpleSave")->AddComponent<SimpleSaveExecution>();
    simple->Save();
    EXPECT_EQ(SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath())->coins, 8);

    // Removes the manager at once, without a step of the world, so the button below finds none.
    Engine::DestroyImmediate(&Manager().gameObject());
    helper->Save();  // no manager: an error, not a crash
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no save manager"));
}

}  // namespace
