// The save and preferences files' text form. The level hash is taken from the compact form
// later, so these texts are pinned byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/preferences/SerializablePreferencesSaveData.h"
#include "core/saving/EngineJsonSerialization.h"
#include "core/saving/SaveData.h"
#include "engine/base/Log.h"
#include "foundation/tagging/Tag.h"

using namespace Project::SavingSystem;

namespace {

// A save with values at each depth: records inside lists, lists inside those records, a negative
// number and a completed flag. The compact golden text and the round trip both use it, so a change
// here means changing the expected text too.
SaveData FilledSave() {
    SaveData save;
    save.version = "1.2.0";
    auto level = std::make_shared<LevelProgressData>();
    level->levelGuid = "lvl-1";
    // The values are the definition id, the instance ids found and the flag that all were found,
    // in the order in which the members are written.
    level->hiddenObjectsFoundData.push_back({"def-a", {"i-1", "i-2"}, true});
    level->completedSnapsGuids = {"snap-1"};
    level->specialInteractionsCompletedGuis = {"chest-1"};
    level->totalChestCountInLevel = 2;
    level->foundAllHiddenObjects = true;
    save.levels.push_back(level);
    save.coins = 120;
    save.tickets = -3;
    save.unlockedEntitiesDefinitionsGuids = {"def-a"};
    save.ratedLevels.push_back({"online-1", 4});
    save.reportedLevels.push_back({"online-2", "REPORT_OTHER"});
    save.playerStats.coinsEarned = 150;
    save.tutorials.Add("tutorial_firstlevel");
    save.isBaseStoryModeCompleted = true;
    return save;
}

TEST(SaveJson, FreshSaveFileTextIsPinned) {
    // Member names and order are the file format (misspellings included).
    const std::string expected = R"({
    "version": "",
    "levels": [],
    "archivedLevels": [],
    "coins": 0,
    "tickets": 0,
    "lastPlayedLevelGuid": "",
    "unlockedEntitiesDefinitionsGuids": [],
    "ratedLevels": [],
    "reportedLevels": [],
    "playerStats": {
        "coinsEarned": 0,
        "coinsSpent": 0,
        "ticketsEarned": 0,
        "ticketsSpent": 0,
        "shopPackBoughtCount": 0,
        "amountOfLevelEditorObjectsPlaced": 0,
        "amountOfLevelEditorObjectsDeleted": 0,
        "maxAmountOfLevelEditorUniqueObjectsPlacedInSameLevel": 0
    },
    "tutorials": {
        "doneTutorialsList": []
    },
    "tipsSeen": [],
    "levelEditorRewardsEarned": [],
    "isBaseStoryModeCompleted": false,
    "isStoryModeCompletedVideoSeen": false
})";
    // Passing true asks for the indented form: four spaces a level, a space after each colon, and
    // empty lists kept on one line as []. Members holding defaults are written too, so a fresh
    // file shows the whole format.
    EXPECT_EQ(EngineJsonSerialization::ToJson(SaveData{}, true), expected);
}

TEST(SaveJson, CompactGoldenTexts) {
    struct Case {
        const char* name;
        std::string actual;
        std::string expected;
    };
    SerializablePreferencesSaveData prefs;
    // Each float shows one rule of the number format. 0.1f must come out as 0.1 and not as the
    // longer decimal value it really holds, -3.0f loses its decimal point, and the last two switch
    // to an exponent with a sign and at least two digits, 1e-07 and 1e+20.
    prefs.FloatValues = {{"a", 0.1f}, {"b", 0.0312f}, {"c", -3.0f}, {"d", 1e-7f}, {"e", 1e20f}};
    // Letters outside ASCII are written as they are, while the quotes and the line break are
    // escaped.
    prefs.StringValues = {{"PlayerPreference_Name", "Zoë ✓ 名前"}, {"quote", "say \"hi\"\n"}};
    // The texts are produced while the table is built, so the loop below only compares. A record
    // without fields gives {} in both forms, with no line break inside when indented.
    const Case cases[] = {
        {"record without fields", EngineJsonSerialization::ToJson(Quellis::Tagging::Tag{}, false), "{}"},
        {"record without fields, indented", EngineJsonSerialization::ToJson(Quellis::Tagging::Tag{}, true), "{}"},
        {"floats and texts", EngineJsonSerialization::ToJson(prefs, false),
         R"({"IntValues":[],"FloatValues":[{"key":"a","value":0.1},{"key":"b","value":0.0312},)"
         R"({"key":"c","value":-3},{"key":"d","value":1e-07},{"key":"e","value":1e+20}],)"
         R"("StringValues":[{"key":"PlayerPreference_Name","value":"Zoë ✓ 名前"},{"key":"quote","value":"say \"hi\"\n"}]})"},
        {"nested records and lists", EngineJsonSerialization::ToJson(FilledSave(), false),
         R"({"version":"1.2.0","levels":[{"levelGuid":"lvl-1","hiddenObjectsFoundData":[{"entityDefinitionGuid":"def-a",)"
         R"("entitiesFoundInstanceGuid":["i-1","i-2"],"allFound":true}],"completedSnapsGuids":["snap-1"],)"
         R"("foundFairiesInstanceGuids":[],"specialInteractionsCompletedGuis":["chest-1"],"totalChestCountInLevel":2,)"
         R"("foundAllTreasures":false,"foundAllHiddenObjects":true,"completedAllSnaps":false,"foundAllFairies":false}],)"
         R"("archivedLevels":[],"coins":120,"tickets":-3,"lastPlayedLevelGuid":"","unlockedEntitiesDefinitionsGuids":["def-a"],)"
         R"("ratedLevels":[{"levelGuid":"online-1","rating":4}],"reportedLevels":[{"levelGuid":"online-2","reason":"REPORT_OTHER"}],)"
         R"("playerStats":{"coinsEarned":150,"coinsSpent":0,"ticketsEarned":0,"ticketsSpent":0,"shopPackBoughtCount":0,)"
         R"("amountOfLevelEditorObjectsPlaced":0,"amountOfLevelEditorObjectsDeleted":0,)"
         R"("maxAmountOfLevelEditorUniqueObjectsPlacedInSameLevel":0},"tutorials":{"doneTutorialsList":["tutorial_firstlevel"]},)"
         R"("tipsSeen":[],"levelEditorRewardsEarned":[],"isBaseStoryModeCompleted":true,"isStoryModeCompletedVideoSeen":false})"},
    };
    // The comparison is of whole texts, so a reordered member, an extra space or another number
    // format fails it even where the JSON would mean the same.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(SaveJson, RoundTripsKeepEveryByte) {
    // Both forms must be readable, since reading is not told which one it gets.
    for (bool pretty : {true, false}) {
        const std::string text = EngineJsonSerialization::ToJson(FilledSave(), pretty);
        const auto back = EngineJsonSerialization::FromJson<SaveData>(text);
        ASSERT_TRUE(back.has_value());
        // Writing the record again and comparing texts covers every member that is written,
        // without naming them one by one. A member that was written but not read back would return
        // to its default and change the text wherever FilledSave gave it another value.
        EXPECT_EQ(EngineJsonSerialization::ToJson(*back, pretty), text);
        ASSERT_EQ(back->levels.size(), 1u);
        // The list holds pointers, so the entry must be known not to be null before the lines
        // below look inside it.
        ASSERT_NE(back->levels[0], nullptr);
        EXPECT_TRUE(back->levels[0]->foundFairiesInstanceGuids.empty());  // an empty list reads back empty
        EXPECT_EQ(back->levels[0]->hiddenObjectsFoundData.at(0).entitiesFoundInstanceGuid.size(), 2u);
    }
    SerializablePreferencesSaveData prefs;
    // These values are hard to carry as text: a very small one, the largest finite float, and a
    // third, which has no exact short decimal form. They are compared for equality with no
    // tolerance, so the text needs enough digits to lead back to the same float.
    prefs.FloatValues = {{"tiny", 1e-7f}, {"odd", 0.0312f}, {"max", 3.4028235e38f}, {"third", 1.0f / 3.0f}};
    const auto back = EngineJsonSerialization::FromJson<SerializablePreferencesSaveData>(
        EngineJsonSerialization::ToJson(prefs, true));
    ASSERT_TRUE(back.has_value());
    // Guards the indexing in the loop below against a shorter list.
    ASSERT_EQ(back->FloatValues.size(), prefs.FloatValues.size());
    for (std::size_t i = 0; i < prefs.FloatValues.size(); ++i)
        EXPECT_EQ(back->FloatValues[i].value, prefs.FloatValues[i].value) << prefs.FloatValues[i].key;
}

TEST(SaveJson, OlderAndNewerFilesRead) {
    // These tests use no fixture, so the log is captured here. It must exist before the reads
    // whose messages are counted.
    Engine::LogCapture log;
    // An older file lacks members (they keep their defaults); a newer one has unknown members.
    const auto save = EngineJsonSerialization::FromJson<SaveData>(
        R"({"version":"0.9","coins":7,"someLaterField":{"x":1},"levels":[{"levelGuid":"g","newFlag":true}]})");
    // An unknown member is skipped at the top level and inside a list element alike, and reading
    // goes on with the members after it: levels comes after someLaterField and must still be
    // filled.
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ(save->version, "0.9");
    EXPECT_EQ(save->coins, 7);
    EXPECT_EQ(save->tickets, 0);
    EXPECT_FALSE(save->isStoryModeCompletedVideoSeen);
    ASSERT_EQ(save->levels.size(), 1u);
    EXPECT_EQ(save->levels[0]->levelGuid, "g");
    EXPECT_TRUE(save->levels[0]->completedSnapsGuids.empty());
    // Missing and unknown members are normal between versions, so neither may be logged as an
    // error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);

    // Text that ends before its closing brace gives no record at all, not one with the coins read
    // so far. A list at the top is valid JSON but still no record. Each of the two must log at
    // least one error.
    EXPECT_FALSE(EngineJsonSerialization::FromJson<SaveData>("{\"coins\": 1").has_value());
    EXPECT_FALSE(EngineJsonSerialization::FromJson<SaveData>("[1, 2]").has_value());
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 2);
}

}  // namespace
