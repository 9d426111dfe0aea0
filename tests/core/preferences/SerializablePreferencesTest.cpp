#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/preferences/SerializablePreferences.h"
#include "core/saving/DataFolderFixture.h"

using namespace Project::SavingSystem;
using Prefs = SerializablePreferences;

namespace {

class PreferencesTest : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        Prefs::Load();  // the empty folder: an empty store
    }
    SerializablePreferencesSaveData File() {
        auto file = SaveCore::Read<SerializablePreferencesSaveData>("player.prefs");
        return file.value_or(SerializablePreferencesSaveData{});
    }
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
    EXPECT_EQ(Prefs::Get("a", 0), 2);
    EXPECT_EQ(Prefs::Get("a", ""), "text");
    EXPECT_EQ(Prefs::Get("a", 0.0f), 0.25f);
    EXPECT_TRUE(Prefs::HasKeyAny("a"));
    EXPECT_EQ(File().StringValues.at(0).value, "text");
    EXPECT_EQ(File().FloatValues.at(0).value, 0.25f);

    // Deleting does not write; the next save of anything drops the key.
    Prefs::DeleteInt("b");
    EXPECT_EQ(Keys(File().IntValues), (std::vector<std::string>{"a=2", "b=5", "c=9"}));
    Prefs::Set("playfab_username", "Player|One");
    EXPECT_EQ(Keys(File().IntValues), (std::vector<std::string>{"a=2", "c=9"}));
    EXPECT_FALSE(Prefs::HasInt("b"));
}

TEST_F(PreferencesTest, FileTextIsPinned) {
    Prefs::Set("PlayerPreference_MusicVolume", 0.1f);
    Prefs::Set("PlayerPreference_Vibration", 1);
    Prefs::Set("playfab_username", "Zoë");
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
    Prefs::Set("c", 4);
    const auto file = File();
    EXPECT_EQ(Keys(file.IntValues), (std::vector<std::string>{"a=3", "b=2", "c=4"}));
    ASSERT_EQ(file.FloatValues.size(), 1u);
    ASSERT_EQ(file.StringValues.size(), 1u);
    EXPECT_EQ(file.StringValues[0].value, "y");
}

TEST_F(PreferencesTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    WriteFile("player.prefs", "{\"IntValues\": [{\"key\": \"a\", \"value\": 1}");
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasInt("a"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "player.prefs.corrupt-"));
    Prefs::Set("b", 2);
    const auto names = Listing();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "player.prefs");
    EXPECT_EQ(names[1].rfind("player.prefs.corrupt-", 0), 0u);
    EXPECT_EQ(Keys(File().IntValues), std::vector<std::string>{"b=2"});
}

TEST_F(PreferencesTest, AnEntryOfTheWrongTypeIsSkippedAndTheFileKept) {
    WriteFile("player.prefs", R"({"IntValues": [{"key": "a", "value": "loud"}], "FloatValues": 3})");
    Prefs::Load();
    EXPECT_EQ(Prefs::Get("a", 5), 0);  // the entry stands, its value does not fit
    EXPECT_TRUE(Prefs::RuntimeData().FloatValues().empty());
    EXPECT_GE(log.Count(Engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "player.prefs.corrupt-"));  // the file as it was is kept
    EXPECT_EQ(Listing().size(), 2u);
}

}  // namespace
