/*
 * Exercises the static file layer on a real folder: path checks, whole-file writes, typed reads
 * and the setting aside of unreadable files. Each test starts from the empty data folder of the
 * fixture and puts files there either through SaveCore or directly, then looks at the result, the
 * folder listing and the captured log. Failures are produced by swapping the file back end with
 * SetPlatform. That back end is static state, so a test that needs normal behaviour again must
 * reset it with a null pointer.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataFolderFixture.h"
#include "FaultyPlatformIO.h"
#include "core/saving/CommonPlatformIO.h"
#include "core/saving/SaveCore.h"
#include "core/saving/SaveData.h"

using namespace Project::SavingSystem;
using Step = CommonPlatformIO::WriteStep;
using Project::SavingSystem::Testing::FaultyPlatformIO;

namespace {

// The fifty ids make the text long enough for a half-written file to be plainly incomplete, and
// their count lets a reader of the file check that nothing was lost.
SaveData SaveWithCoins(int coins) {
    SaveData save;
    save.coins = coins;
    for (int i = 0; i < 50; ++i) save.unlockedEntitiesDefinitionsGuids.push_back("item-" + std::to_string(i));
    return save;
}

using SaveCoreTest = DataFolderFixture;

TEST_F(SaveCoreTest, PathsThatClimbOutAreRefused) {
    struct Case {
        std::string path;
        bool refused;
    };
    // The check looks for a path component that is exactly two dots. So "a/..b/c" and "..." pass,
    // while "levels/.." is refused although it would stay inside the data folder. An absolute path
    // passes even with such a component. The last entry gives its length explicitly, since the
    // text would otherwise end at the embedded zero byte and become just "a".
    const Case cases[] = {
        {"saves/savedata.save", false}, {"player.prefs", false}, {"", false},
        {"a/..b/c", false},             {"...", false},          {"/tmp/elsewhere/../x", false},
        {"..", true},                   {"../x", true},          {"a/../../x", true},
        {"levels/..", true},            {"levels/../player.prefs", true},
        {std::string("a\0b", 3), true},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveCore::IsRefusedPath(c.path), c.refused) << c.path;

    // A refused path writes nothing anywhere, reads as missing and says why.
    EXPECT_FALSE(SaveCore::Write(SaveWithCoins(1), "../escaped.save"));
    // The parent of the data folder is where the path would land if it were followed.
    EXPECT_FALSE(std::filesystem::exists(root.parent_path() / "escaped.save"));
    EXPECT_FALSE(SaveCore::Read<SaveData>("../escaped.save").has_value());
    // This path leads out and straight back to the data folder itself, so a delete that followed
    // it would remove the folder checked on the next line.
    EXPECT_FALSE(SaveCore::Delete("../" + root.filename().string()));
    EXPECT_TRUE(std::filesystem::exists(root));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "climbs out of the data folder"));

    EXPECT_EQ(SaveCore::GetAsPlatformPath("saves/savedata.save"), (root / "saves/savedata.save").string());
    EXPECT_EQ(SaveCore::GetAsPlatformPath("/abs/file"), "/abs/file");
}

TEST_F(SaveCoreTest, MissingFilesAreQuietAndListingsShowOnlyFiles) {
    const auto none = SaveCore::Read<SaveData>("saves/none.save");
    EXPECT_FALSE(none.has_value());
    EXPECT_TRUE(log.Contains("Reading (generic type: Project::SavingSystem::SaveData) from file at path: " +
                             (root / "saves/none.save").string()));
    EXPECT_FALSE(SaveCore::ReadBytes("none.bin").has_value());
    // Deleting a file that is not there counts as success, while moving one fails. Neither logs an
    // error.
    EXPECT_TRUE(SaveCore::Delete("none.bin"));
    EXPECT_FALSE(SaveCore::Rename("none.bin", "other.bin"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

    WriteFile("levels/a.lmeta", "{}");
    WriteFile("levels/sub/b.lmeta", "{}");
    WriteFile("levels/c.lmeta.partial", "left by a crash");
    // The listing leaves out subfolders with their contents and names ending in ".partial", so
    // only one of the three files shows.
    EXPECT_EQ(SaveCore::EnumerateFilesInDirectory("levels"), std::vector<std::string>{"a.lmeta"});

    // Moving never replaces another file.
    WriteFile("levels/d.level", "d");
    EXPECT_FALSE(SaveCore::Rename("levels/a.lmeta", "levels/d.level"));
    EXPECT_EQ(ReadFile("levels/d.level"), "d");
    EXPECT_EQ(ReadFile("levels/a.lmeta"), "{}");
}

TEST_F(SaveCoreTest, WritesAreWholeAndRepeatable) {
    ASSERT_TRUE(SaveCore::PrepareFolder("saves"));
    ASSERT_TRUE(SaveCore::Write(SaveWithCoins(5), "saves/s.save"));
    const std::string first = ReadFile("saves/s.save");
    ASSERT_TRUE(SaveCore::Write(SaveWithCoins(5), "saves/s.save"));
    EXPECT_EQ(ReadFile("saves/s.save"), first);
    EXPECT_EQ(Listing("saves"), std::vector<std::string>{"s.save"});
    // A null record is refused before the existing file is touched, as the unchanged text below
    // shows.
    EXPECT_FALSE(SaveCore::Write<SaveData>(nullptr, "saves/s.save"));
    EXPECT_EQ(ReadFile("saves/s.save"), first);

    // Into a folder that is not there: false and an error, not a crash.
    EXPECT_FALSE(SaveCore::Write(SaveWithCoins(5), "nofolder/s.save"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "nofolder/s.save"));

    // A byte-order mark in front of the text is allowed.
    WriteFile("saves/bom.save", "\xEF\xBB\xBF{\"coins\": 9}");
    const auto bom = SaveCore::Read<SaveData>("saves/bom.save");
    ASSERT_TRUE(bom.has_value());
    EXPECT_EQ(bom->coins, 9);
}

TEST_F(SaveCoreTest, AnInterruptedSaveLeavesTheOldOrTheNewFileWhole) {
    ASSERT_TRUE(SaveCore::PrepareFolder("saves"));
    // Every write step is failed twice, once as an error that still allows clean-up and once as a
    // crash that does not. Each round rebuilds the folder with a save of 1 coin and then tries to
    // write 2.
    for (Step step : CommonPlatformIO::kWriteSteps) {
        for (bool crash : {false, true}) {
            const std::string where = std::string(CommonPlatformIO::StepName(step)) + (crash ? " (crash)" : " (error)");
            SaveCore::SetPlatform(nullptr);
            std::filesystem::remove_all(Full("saves"));
            ASSERT_TRUE(SaveCore::PrepareFolder("saves"));
            ASSERT_TRUE(SaveCore::Write(SaveWithCoins(1), "saves/s.save"));
            // Drops messages from the set-up, so that an error found below comes from the failed
            // write.
            log.Clear();

            SaveCore::SetPlatform(std::make_shared<FaultyPlatformIO>(step, crash));
            EXPECT_FALSE(SaveCore::Write(SaveWithCoins(2), "saves/s.save")) << where;
            if (!crash) {
                EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "saves/s.save")) << where;
            }

            // After a crash the faulty back end refuses every further step, so the default one
            // must be back before the later save can succeed.
            SaveCore::SetPlatform(nullptr);
            const auto read = SaveCore::Read<SaveData>("saves/s.save");
            ASSERT_TRUE(read.has_value()) << where;
            // A false result from Write does not prove that the old file is still there: when
            // SyncFolder fails, the new file with 2 coins is already in place.
            const int expected = step == Step::SyncFolder ? 2 : 1;  // only the last step comes after the rename
            EXPECT_EQ(read->coins, expected) << where;
            EXPECT_EQ(read->unlockedEntitiesDefinitionsGuids.size(), 50u) << where;
            // The listing is checked only for errors, because a simulated crash skips the clean-up
            // and may leave an unfinished file.
            if (!crash) {
                EXPECT_EQ(Listing("saves"), std::vector<std::string>{"s.save"}) << where;
            }

            // The next save goes through, whatever the last one left behind.
            ASSERT_TRUE(SaveCore::Write(SaveWithCoins(3), "saves/s.save")) << where;
            EXPECT_EQ(SaveCore::Read<SaveData>("saves/s.save")->coins, 3) << where;
            EXPECT_EQ(Listing("saves"), std::vector<std::string>{"s.save"}) << where;
        }
    }
}

TEST_F(SaveCoreTest, AFileThatDoesNotParseIsKeptAside) {
    const std::string cases[] = {
        "not json at all",
        R"({"version": "1.0", "coins": 12, "levels": [{"levelGuid": "a")",  // cut short
        "[1, 2, 3]",                                                          // not a record
        std::string("\xFF\xFE{\0\"\0", 6),                                    // not UTF-8
    };
    for (const std::string& content : cases) {
        std::filesystem::remove_all(Full("saves"));
        WriteFile("saves/savedata.save", content);
        log.Clear();
        // The file must vanish under its own name and reappear, byte for byte, under a name with
        // the corrupt prefix, which the error message also gives.
        EXPECT_FALSE(SaveCore::ReadOrSetAside<SaveData>("saves/savedata.save").has_value());
        const auto names = Listing("saves");
        ASSERT_EQ(names.size(), 1u) << content;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(names[0].rfind("savedata.save.corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(ReadFile("saves/" + names[0]), content);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, names[0])) << content;
    }
    // A second bad file in the same second does not overwrite the first one kept aside.
    WriteFile("saves/savedata.save", "again");
    // The last round of the loop left one file set aside, so this one must get a different name to
    // bring the count to two.
    SaveCore::ReadOrSetAside<SaveData>("saves/savedata.save");
    EXPECT_EQ(Listing("saves").size(), 2u);
}

// A back end whose moves all fail, as on a folder the game may write files in but not rename.
class NoRenamePlatformIO : public CommonPlatformIO {
public:
    // Only this call is replaced. Writing still goes through CommonPlatformIO, which is how a copy
    // can be made when the move fails.
    bool Rename(const std::string&, const std::string&) override { return false; }
};

TEST_F(SaveCoreTest, AFileThatCannotBeMovedAsideIsCopiedUnlessTooLargeToHold) {
    SaveCore::SetPlatform(std::make_shared<NoRenamePlatformIO>());
    struct Case {
        const char* name;
        std::uintmax_t size;  // 0: a small corrupt text
        const char* says;
        bool copied;
    };
    // The second size is 1073741824 bytes, made as a sparse file so that the test does not fill
    // the disk.
    const Case cases[] = {
        {"a corrupt save", 0, "a copy was kept", true},
        {"a save too large to copy", std::uintmax_t{1} << 30, "no copy could be kept", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(Full("saves"));
        if (c.size == 0) {
            WriteFile("saves/savedata.save", "not json");
        } else {
            SparseFile("saves/savedata.save", c.size);
        }
        log.Clear();
        EXPECT_FALSE(SaveCore::ReadOrSetAside<SaveData>("saves/savedata.save").has_value()) << c.name;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.says)) << c.name;
        const auto names = Listing("saves");
        // The original stays in place either way, since it cannot be moved. A second name appears
        // only when a copy was made.
        ASSERT_EQ(names.size(), c.copied ? 2u : 1u) << c.name;
        EXPECT_EQ(names[0], "savedata.save") << c.name;
        if (c.copied) {
            EXPECT_EQ(ReadFile("saves/" + names[1]), "not json") << c.name;
        }
    }
}

TEST_F(SaveCoreTest, APartlyReadableFileIsUsedAndACopyKept) {
    // The number in levels and the text in tickets have the wrong type, while the other two
    // members fit. Reading keeps what fits, and the bad list element is dropped rather than kept
    // as an empty entry.
    const std::string content = R"({"coins": 12, "levels": [5], "tickets": "many", "lastPlayedLevelGuid": "g"})";
    WriteFile("saves/savedata.save", content);
    const auto save = SaveCore::ReadOrSetAside<SaveData>("saves/savedata.save");
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->coins, 12);
    EXPECT_EQ(save->lastPlayedLevelGuid, "g");
    EXPECT_TRUE(save->levels.empty());
    const auto names = Listing("saves");
    ASSERT_EQ(names.size(), 2u);
    // Unlike a file that does not parse, a partly readable one stays under its own name, with the
    // copy beside it.
    EXPECT_EQ(ReadFile("saves/savedata.save"), content);
    EXPECT_EQ(ReadFile("saves/" + names[1]), content);  // the copy outlives the next save
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, names[1]));

    // A file that fits leaves nothing behind.
    WriteFile("saves/clean.save", R"({"coins": 1})");
    EXPECT_TRUE(SaveCore::ReadOrSetAside<SaveData>("saves/clean.save").has_value());
    // The three are the partly readable save, its copy and the new file. A needless copy would
    // make four.
    EXPECT_EQ(Listing("saves").size(), 3u);
}

TEST_F(SaveCoreTest, TheDataFolderIsPrivate) {
    // Nothing has made this folder yet, so setting the path has to create it, with access for the
    // owner alone.
    const auto fresh = root / "made-here";
    SaveCore::SetPersistentDataPath(fresh.string());
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    // The mask removes the file type bits that stat reports in the same field.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(SaveCore::PersistentDataPath(), fresh.string());
}

}  // namespace
