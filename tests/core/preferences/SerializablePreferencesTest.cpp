/*
 * Checks the static preference store, which keeps ints, floats and strings in separate lists and
 * writes them to player.prefs on each Set. The tests look at it from three sides: the Get and Has
 * calls show memory, File shows the parsed file, and ReadFile shows its raw text. Load replaces
 * memory with what the file holds, so it has to follow any file written by hand. A file that
 * cannot be used as it stands is kept under a player.prefs.corrupt- name, so a later Set can write
 * without destroying it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/preferences/SerializablePreferences.h"
#include "core/saving/DataFolderFixture.h"

using namespace Project::SavingSystem;
using Prefs = SerializablePreferences;

namespace {

class PreferencesTest : public DataFolderFixture {
protected:
    // The store is static and would still hold the entries of the test before. Loading has to come
    // after the base SetUp, which provides the empty folder.
    void SetUp() override {
        DataFolderFixture::SetUp();
        Prefs::Load();  // the empty folder: an empty store
    }
    // Reads past the store, so the result is what is on disk and not what memory holds. A file
    // that gives no data counts as empty lists.
    SerializablePreferencesSaveData File() {
        auto file = SaveCore::Read<SerializablePreferencesSaveData>("player.prefs");
        return file.value_or(SerializablePreferencesSaveData{});
    }
    // Gives "key=value" texts in list order, so one comparison covers keys, values and their
    // order: a set to 2, then b set to 5, gives "a=2", "b=5".
    static std::vector<std::string> Keys(const std::vector<IntKeyValue>& list) {
        std::vector<std::string> keys;
        for (const auto& e : list) keys.push_back(e.key + "=" + std::to_string(e.value));
        return keys;
    }
};

TEST_F(PreferencesTest, TheFileMirrorsEverySet) {
    EXPECT_FALSE(std::filesystem::exists(Full("player.prefs")));
    EXPECT_EQ(Prefs::Get("PlayerPreference_Music", 7), 7);  // absent: the default, nothing stored
    EXPECT_FALSE(Prefs::HasInt("PlayerPreference_Music"));
    EXPECT_FALSE(std::filesystem::exists(Full("player.prefs")));

    Prefs::Set("a", 1);
    Prefs::Set("b", 5);
    Prefs::Set("a", 2);  // replaced in place
    Prefs::Set("c", 9);  // new keys go last
    EXPECT_EQ(Keys(File().IntValues), (std::vector<std::string>{"a=2", "b=5", "c=9"}));

    // One key may hold one value of each type at once.
    Prefs::Set("a", "text");
    Prefs::Set("a", 0.25f);
    // The type of the default picks the list to search: 0 the ints, "" the strings, 0.0f the
    // floats.
    EXPECT_EQ(Prefs::Get("a", 0), 2);
    EXPECT_EQ(Prefs::Get("a", ""), "text");
    EXPECT_EQ(Prefs::Get("a", 0.0f), 0.25f);
    EXPECT_TRUE(Prefs::HasKeyAny("a"));
    EXPECT_EQ(File().StringValues.at(0).value, "text");
    EXPECT_EQ(File().FloatValues.at(0).value, 0.25f);

    // Deleting does not write; the next save of anything drops the key.
    Prefs::DeleteInt("b");
    EXPECT_EQ(Keys(File().IntValues), (std::vector<std::string>{"a=2", "b=5", "c=9"}));
    // Setting a string writes all three lists, which is how the deleted int finally leaves the
    // file.
    Prefs::Set("playfab_username", "Player|One");
    EXPECT_EQ(Keys(File().IntValues), (std::vector<std::string>{"a=2", "c=9"}));
    EXPECT_FALSE(Prefs::HasInt("b"));
}

TEST_F(PreferencesTest, FileTextIsPinned) {
    Prefs::Set("PlayerPreference_MusicVolume", 0.1f);
    Prefs::Set("PlayerPreference_Vibration", 1);
    Prefs::Set("playfab_username", "Zoë");
    // Compares the whole text, so it also pins what parsing would hide: the lists come as ints,
    // floats, strings although the float was set first, 0.1f is written as 0.1 and not
    // 0.10000000149011612, the "ë" stays unescaped, and no newline ends the file.
    EXPECT_EQ(ReadFile("player.prefs"), R"({
    "IntValues": [
        {
            "key": "PlayerPreference_Vibration",
            "value": 1
        }
    ],
    "FloatValues": [
        {
            "key": "PlayerPreference_MusicVolume",
            "value": 0.1
        }
    ],
    "StringValues": [
        {
            "key": "playfab_username",
            "value": "Zoë"
        }
    ]
})");
}

TEST_F(PreferencesTest, LoadingTakesTheLastOfDuplicateKeys) {
    WriteFile("player.prefs", R"({
        "IntValues": [{"key": "a", "value": 1}, {"key": "b", "value": 2}, {"key": "a", "value": 3}],
        "FloatValues": [{"key": "a", "value": 1.5}, {"key": "a", "value": 2}],
        "StringValues": [{"key": "b", "value": "x"}, {"key": "b", "value": "y"}],
        "LaterList": [1]
    })");
    Prefs::Load();
    EXPECT_TRUE(Prefs::Initialized());
    EXPECT_EQ(Prefs::Get("a", 0), 3);
    EXPECT_EQ(Prefs::Get("a", 0.0f), 2.0f);
    EXPECT_EQ(Prefs::Get("b", ""), "y");
    EXPECT_EQ(Prefs::Get("b", 0), 2);
    // Saving writes the merged lists. The later a replaces the value but keeps the first one's
    // place, so 1, 2, 3 for a, b, a becomes a=3, b=2, and the new c goes last. The unknown
    // LaterList does not stop the load.
    Prefs::Set("c", 4);
    const auto file = File();
    EXPECT_EQ(Keys(file.IntValues), (std::vector<std::string>{"a=3", "b=2", "c=4"}));
    ASSERT_EQ(file.FloatValues.size(), 1u);
    ASSERT_EQ(file.StringValues.size(), 1u);
    EXPECT_EQ(file.StringValues[0].value, "y");
}

TEST_F(PreferencesTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The closing bracket and brace are absent, although the entry for a is complete. It must
    // still not be taken, as a broken file counts as a whole.
    WriteFile("player.prefs", "{\"IntValues\": [{\"key\": \"a\", \"value\": 1}");
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasInt("a"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "player.prefs.corrupt-"));
    Prefs::Set("b", 2);
    const auto names = Listing();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "player.prefs");
    // rfind with position 0 can match only at the start, so this tests for the prefix and leaves
    // the rest of the name open.
    EXPECT_EQ(names[1].rfind("player.prefs.corrupt-", 0), 0u);
    EXPECT_EQ(Keys(File().IntValues), std::vector<std::string>{"b=2"});
}

// Whatever stands where the preferences belong, start-up goes on with an empty store, says why
// in the log, and the next Set destroys nothing that stood there.
TEST_F(PreferencesTest, HostileFilesAreRefusedAndNothingIsLost) {
    const std::string file = "player.prefs";
    const std::size_t cap = Prefs::maxFileBytes;
    const std::string settings = R"({"IntValues": [{"key": "a", "value": 1}]})";
    // What Load and the following Set do with what stood there: take it as settings, keep it under
    // another name, or leave it untouched.
    enum class After { Read, MovedAside, LeftInPlace };
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* error;  // in the log; null for none
        After after;
    };
    // The first two cases sit on either side of the cap: 1048576 bytes load, 1048577 do not. The
    // expected texts spell the limits out, so a change to maxFileBytes or to the depth limit has
    // to be made here too. The sparse file of 1 << 30 bytes matches the 1073741824 in its message.
    const Case cases[] = {
        {"a file exactly at the cap", [&] { WriteFile(file, PaddedTo(settings, cap)); }, nullptr, After::Read},
        // Readable but for its size: only the cap refuses it.
        {"one byte over the cap", [&] { WriteFile(file, PaddedTo(settings, cap + 1)); },
         "holds 1048577 bytes, more than the 1048576", After::MovedAside},
        {"far over the cap", [&] { SparseFile(file, std::uintmax_t{1} << 30); }, "holds 1073741824 bytes",
         After::MovedAside},
        {"nested too deep",
         [&] { WriteFile(file, NestedMember(R"({"IntValues": [{"key": "a", "value": 1}])", "FloatValues", 600)); },
         "deeper than 512", After::MovedAside},
        {"a folder", [&] {
             std::filesystem::create_directories(Full(file));
             WriteFile(file + "/keep.txt", "mine");
         },
         "A folder stands at", After::LeftInPlace},
    };
    for (const Case& c : cases) {
        for (const std::string& name : Listing()) std::filesystem::remove_all(Full(name));
        c.make();
        // Measured before Load, which may move the file away. A folder counts as 0, and its case
        // does not use the size.
        const std::uintmax_t size = std::filesystem::is_regular_file(Full(file)) ? std::filesystem::file_size(Full(file)) : 0;
        // Cleared once, before Load and not again before the Set, so the messages of both remain
        // for the checks in the switch.
        log.Clear();
        Prefs::Load();

        EXPECT_EQ(Prefs::HasInt("a"), c.after == After::Read) << c.name;
        if (c.error) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error)) << c.name;
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, Full(file).string())) << c.name;
        } else {
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << c.name;
        }

        // Runs in each case, because the next write is what could destroy the old content.
        Prefs::Set("b", 2);
        const auto names = Listing();
        switch (c.after) {
            case After::Read:
                EXPECT_EQ(names, std::vector<std::string>{file}) << c.name;
                EXPECT_EQ(Keys(File().IntValues), (std::vector<std::string>{"a=1", "b=2"})) << c.name;
                break;
            case After::MovedAside:
                // Kept whole beside the new file, which went through.
                ASSERT_EQ(names.size(), 2u) << c.name;
                EXPECT_EQ(names[1].rfind("player.prefs.corrupt-", 0), 0u) << c.name;
                // The same size as before shows that the copy was moved whole, even for the file
                // far over the cap.
                EXPECT_EQ(std::filesystem::file_size(Full(names[1])), size) << c.name;
                EXPECT_EQ(Keys(File().IntValues), std::vector<std::string>{"b=2"}) << c.name;
                break;
            case After::LeftInPlace:
                // The store cannot be written there and says so; the folder and what it holds stay.
                EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Could not write")) << c.name;
                EXPECT_EQ(names, std::vector<std::string>{file}) << c.name;
                EXPECT_EQ(ReadFile(file + "/keep.txt"), "mine") << c.name;
                EXPECT_EQ(Prefs::Get("b", 0), 2) << c.name;  // memory stays the truth for this run
                break;
        }
    }
}

TEST_F(PreferencesTest, AnEntryOfTheWrongTypeIsSkippedAndTheFileKept) {
    WriteFile("player.prefs", R"({"IntValues": [{"key": "a", "value": "loud"}], "FloatValues": 3})");
    Prefs::Load();
    // The default of 5 is not used, because the key exists: "loud" does not fit an int, so the
    // entry loads with 0.
    EXPECT_EQ(Prefs::Get("a", 5), 0);  // the entry stands, its value does not fit
    EXPECT_TRUE(Prefs::RuntimeData().FloatValues().empty());
    // At least one warning for each misfit: the text in place of an int and the 3 in place of a
    // list.
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "player.prefs.corrupt-"));  // the file as it was is kept
    // No Set has run, so player.prefs itself must still be there beside the copy that was kept.
    EXPECT_EQ(Listing().size(), 2u);
}

}  // namespace
