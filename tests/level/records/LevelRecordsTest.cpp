// The level records' text forms: member names and order, rounding, defaults, and the limits
// that the reader puts on texts from other players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saving/EngineJsonSerialization.h"
#include "engine/base/Log.h"
#include "level/records/LevelData.h"
#include "level/records/LevelMetaData.h"
#include "level/records/LevelTextReader.h"

namespace {

using Project::SavingSystem::EditionData;
using Project::SavingSystem::EngineJsonSerialization;
using Project::SavingSystem::EntityData;
using Project::SavingSystem::LevelData;
using Project::SavingSystem::LevelMetaData;
using Project::SavingSystem::LevelTextReader;
using Project::SavingSystem::PhotoSetData;

// The position is rounded here as it is for placed items, so the record holds what the text will
// show. Members not set here keep their defaults: no parent, no flip, no coins or tickets and no
// children.
EntityData Item(std::string definition, std::string instance, float x, float y) {
    EntityData e;
    e.definitionGuid = std::move(definition);
    e.instanceGuid = std::move(instance);
    e.locationInstanceGuid = "DefaultGroundLocation";
    e.position = EntityData::GetRoundedPosition(x, y);
    return e;
}

// A level with something in every member, items nested two deep and a snap.
LevelData FullLevel() {
    LevelData level;
    level.hiddenObjects.definitionsGuid = {"def-cup"};
    EntityData table = Item("def-table", "i-table", 1.5f, -2.25f);
    table.coinsValue = 3;
    table.ticketsValue = 1;
    // Both coordinates are ties at the fourth place and round in opposite directions, to 0.0312
    // and 0.0938, as the golden text below shows.
    EntityData cup = Item("def-cup", "i-cup", 0.03125f, 0.09375f);
    cup.parentEntityInstanceGuid = "i-table";
    cup.locationInstanceGuid = "table-top";
    cup.isFlipped = true;
    // push_back copies, so the cup must be complete before it joins the table, and the table
    // before it joins the level. Later changes to either variable would not reach the level.
    table.children.push_back(cup);
    level.entities.push_back(table);
    // The snap holds its own record of the table, with the same ids but without the cup, coins or
    // tickets, so the golden text shows that the two lists are written independently.
    PhotoSetData snap({Item("def-table", "i-table", 1.5f, -2.25f)});
    snap.guid = "snap-1";
    snap.description = "Tea time";
    snap.coinsValue = 5;
    snap.ticketsValue = 2;
    level.photoSets.push_back(snap);
    level.hiddenFairies.instanceGuids = {"i-table"};
    level.zoneId = "zone-forest";
    level.filterName = "Warm";
    level.daytime = "Evening";
    // These values are exact in binary and are written in short form; the camera's 2 appears
    // without a decimal point.
    level.editionData.zoomValue = 0.25f;
    level.editionData.cameraPosition = {-3.5f, 2};
    return level;
}

}  // namespace

TEST(LevelRecords, CompactTextsKeepTheFieldOrderAndDefaults) {
    struct Case {
        const char* name;
        std::string text;
        const char* golden;
    };
    // The order of members matters as well as their names, because a level's hash is taken from
    // this compact text. A change that breaks a golden text here also changes the hashes of levels
    // whose text it touches.
    const Case cases[] = {
        {"empty level", EngineJsonSerialization::ToJson(LevelData{}, false),
         R"({"hiddenObjects":{"definitionsGuid":[]},"entities":[],"photoSets":[],"hiddenFairies":{"instanceGuids":[]},)"
         R"("zoneId":"","filterName":"NO_LUT","daytime":"Day","editionData":{"zoomValue":0.5,"cameraPosition":{"x":0,"y":0}}})"},
        {"empty metadata", EngineJsonSerialization::ToJson(LevelMetaData{}, false),
         R"({"guid":"","levelName":"","version":"","author":"","snapsCount":0,"hiddenObjectsCount":0,)"
         R"("hiddenFairiesCount":0,"hash":"","isOnline":false,"lastUpdatedOnlineRating":0})"},
        {"empty item", EngineJsonSerialization::ToJson(EntityData{}, false),
         R"({"definitionGuid":"","instanceGuid":"","parentEntityInstanceGuid":"","locationInstanceGuid":"",)"
         R"("position":{"x":0,"y":0},"isFlipped":false,"coinsValue":0,"ticketsValue":0,"children":[]})"},
        {"new snap", EngineJsonSerialization::ToJson(PhotoSetData(std::vector<EntityData>{}), false),
         R"({"guid":"","entities":[],"description":"","coinsValue":0,"ticketsValue":0})"},
        {"editor camera", EngineJsonSerialization::ToJson(EditionData{}, false),
         R"({"zoomValue":0.5,"cameraPosition":{"x":0,"y":0}})"},
        {"full level", EngineJsonSerialization::ToJson(FullLevel(), false),
         R"({"hiddenObjects":{"definitionsGuid":["def-cup"]},"entities":[{"definitionGuid":"def-table",)"
         R"("instanceGuid":"i-table","parentEntityInstanceGuid":"","locationInstanceGuid":"DefaultGroundLocation",)"
         R"("position":{"x":1.5,"y":-2.25},"isFlipped":false,"coinsValue":3,"ticketsValue":1,"children":[)"
         R"({"definitionGuid":"def-cup","instanceGuid":"i-cup","parentEntityInstanceGuid":"i-table",)"
         R"("locationInstanceGuid":"table-top","position":{"x":0.0312,"y":0.0938},"isFlipped":true,"coinsValue":0,)"
         R"("ticketsValue":0,"children":[]}]}],"photoSets":[{"guid":"snap-1","entities":[{"definitionGuid":"def-table",)"
         R"("instanceGuid":"i-table","parentEntityInstanceGuid":"","locationInstanceGuid":"DefaultGroundLocation",)"
         R"("position":{"x":1.5,"y":-2.25},"isFlipped":false,"coinsValue":0,"ticketsValue":0,"children":[]}],)"
         R"("description":"Tea time","coinsValue":5,"ticketsValue":2}],"hiddenFairies":{"instanceGuids":["i-table"]},)"
         R"("zoneId":"zone-forest","filterName":"Warm","daytime":"Evening",)"
         R"("editionData":{"zoomValue":0.25,"cameraPosition":{"x":-3.5,"y":2}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, c.golden);
    }
}

TEST(LevelRecords, FileFormIsIndentedOneMemberPerLine) {
    // The indented form uses four spaces per level, puts one space after the colon and ends at the
    // closing brace without a line break. The "é" is written as it is, not as an escape.
    LevelMetaData meta;
    meta.guid = "0b1c2d3e-4f50-4617-8293-a4b5c6d7e8f9";
    meta.levelName = "Café";
    meta.snapsCount = 2;
    meta.isOnline = true;
    meta.lastUpdatedOnlineRating = -1;
    EXPECT_EQ(EngineJsonSerialization::ToJson(meta, true),
              "{\n"
              "    \"guid\": \"0b1c2d3e-4f50-4617-8293-a4b5c6d7e8f9\",\n"
              "    \"levelName\": \"Café\",\n"
              "    \"version\": \"\",\n"
              "    \"author\": \"\",\n"
              "    \"snapsCount\": 2,\n"
              "    \"hiddenObjectsCount\": 0,\n"
              "    \"hiddenFairiesCount\": 0,\n"
              "    \"hash\": \"\",\n"
              "    \"isOnline\": true,\n"
              "    \"lastUpdatedOnlineRating\": -1\n"
              "}");
    // A nested object opens on the line of its member name, and its own members move in by another
    // four spaces.
    EXPECT_EQ(EngineJsonSerialization::ToJson(EditionData{}, true),
              "{\n"
              "    \"zoomValue\": 0.5,\n"
              "    \"cameraPosition\": {\n"
              "        \"x\": 0,\n"
              "        \"y\": 0\n"
              "    }\n"
              "}");
}

TEST(LevelRecords, PositionsRoundToFourPlacesWithTiesToEven) {
    struct Case {
        float in;
        float out;
        const char* text;
    };
    // Scaled by 10000, 0.03125 becomes 312.5 and goes to the even 312, while 0.09375 becomes 937.5
    // and goes to 938. The negative tie mirrors the positive one, where rounding down would give
    // -0.0313. A result as small as 0.0002 is written with an exponent.
    const Case cases[] = {
        {0.03125f, 0.0312f, "0.0312"},   {0.09375f, 0.0938f, "0.0938"}, {-0.03125f, -0.0312f, "-0.0312"},
        {1.23456f, 1.2346f, "1.2346"},   {-1.23454f, -1.2345f, "-1.2345"}, {2.5f, 2.5f, "2.5"},
        {0.00015f, 0.0002f, "2e-04"},
        // These floats lie just below their decimal ties, and widening keeps them there.
        {0.00005f, 0, "0"},              {123.45675f, 123.4567f, "123.4567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const Engine::Vec2 rounded = EntityData::GetRoundedPosition(c.in, c.in);
        // The comparison is exact: the result has to be the very float that the four-place literal
        // gives, not just one close to it.
        EXPECT_EQ(rounded.x, c.out);
        EXPECT_EQ(rounded.y, c.out);
        EntityData e;
        e.position = rounded;
        const std::string text = EngineJsonSerialization::ToJson(e, false);
        // The comma after the number is part of the search, so a longer number such as 0.03125
        // cannot match 0.0312 as a prefix.
        EXPECT_NE(text.find(std::string("\"x\":") + c.text + ","), std::string::npos) << text;
    }
}

TEST(LevelRecords, TextsReadBackToTheSameRecord) {
    const LevelData level = FullLevel();
    for (bool pretty : {false, true}) {
        SCOPED_TRACE(pretty ? "indented" : "compact");
        const std::string text = EngineJsonSerialization::ToJson(level, pretty);
        const std::optional<LevelData> read = LevelTextReader::ReadLevelData(text, "round trip");
        ASSERT_TRUE(read);
        // Both sides are written in compact form, so the indented text is checked for the same
        // content and not for its layout.
        EXPECT_EQ(EngineJsonSerialization::ToJson(*read, false), EngineJsonSerialization::ToJson(level, false));
        ASSERT_EQ(read->entities.size(), 1u);
        ASSERT_EQ(read->entities[0].children.size(), 1u);
        // The rounded values must survive the trip through text without drifting: 0.0312 has to
        // read back as the same float.
        EXPECT_EQ(read->entities[0].children[0].position, Engine::Vec2(0.0312f, 0.0938f));
    }
    // Members left out keep their defaults; unknown members are ignored.
    const std::optional<LevelData> sparse = LevelTextReader::ReadLevelData(R"({"zoneId":"z","extra":[1,2]})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->zoneId, "z");
    EXPECT_EQ(sparse->filterName, "NO_LUT");
    EXPECT_EQ(sparse->daytime, "Day");
    EXPECT_EQ(sparse->editionData.zoomValue, 0.5f);
}

TEST(LevelRecords, RecursiveCountCountsTheWholeTree) {
    EntityData leaf;
    // A record counts itself, so one without children gives 1 and not 0.
    EXPECT_EQ(EntityData::RecursiveCount(leaf), 1);
    EntityData root;
    EntityData withChild;
    withChild.children.push_back(leaf);
    // The children are copies, so withChild had to receive its leaf first. The sum is 1 for the
    // root, 2 for withChild with its leaf, and 1 for the second leaf.
    root.children = {withChild, leaf};
    EXPECT_EQ(EntityData::RecursiveCount(root), 4);
}

namespace {

// Items standing on one another depth records deep.
std::string NestedLevelText(int depth) {
    // The first loop opens an object and its children array per item, and the second closes them
    // in the same number. Depth 2 gives
    // {"entities":[{"instanceGuid":"n0","children":[{"instanceGuid":"n1","children":[]}]}]}.
    std::string text = R"({"entities":[)";
    for (int i = 0; i < depth; ++i) text += R"({"instanceGuid":"n)" + std::to_string(i) + R"(","children":[)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

std::string ManyItemsText(int count) {
    std::string text = R"({"entities":[)";
    // The comma goes before each item but the first, which keeps the list valid JSON. The items
    // all share the id "m", so the tests that use this text also show that the reader accepts
    // repeated ids.
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::string(R"({"instanceGuid":"m"})");
    return text + "]}";
}

}  // namespace

TEST(LevelRecords, ReaderRefusesHostileTexts) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;  // error fragment
    };
    // The oversized text is valid JSON and 13 bytes over the cap, from the 11 characters before
    // the run of "a" and the 2 after it, so its size is the sole ground for refusal. Each nested
    // item adds an object and an array, so 400 items nest about 800 deep. That text fails in the
    // JSON parser, before the item depth is looked at, and therefore logs the general message.
    const Case cases[] = {
        {"not JSON", "{\"entities\":[", "is not a level record"},
        {"not an object", "[1,2,3]", "is not a level record"},
        {"empty", "", "is not a level record"},
        {"over the size cap", "{\"zoneId\":\"" + std::string(LevelTextReader::kMaxTextBytes, 'a') + "\"}",
         "bytes a level text may have"},
        {"items nested too deep", NestedLevelText(LevelTextReader::kMaxItemDepth + 1), "deep on one another"},
        {"snap items nested too deep",
         R"({"photoSets":[{"entities":)" + [] {
             const std::string items = NestedLevelText(LevelTextReader::kMaxItemDepth + 1);
             // The first 12 characters are {"entities": and the last one is the closing brace.
             // Dropping these 13 leaves the bare array, which then serves as the entities of a
             // snap.
             return items.substr(12, items.size() - 13);
         }() + "}]}",
         "deep on one another"},
        {"nested past the JSON depth cap", NestedLevelText(400), "is not a level record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        EXPECT_FALSE(LevelTextReader::ReadLevelData(c.text, "hostile.level"));
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.logged));
        // The name given to the reader must appear in an error, so that the log tells which level
        // was refused.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "hostile.level"));
    }
}

TEST(LevelRecords, ReaderKeepsLevelsAtTheLimitsAndWarnsPastTheItemLimit) {
    {
        Engine::LogCapture log;
        // The constant is the deepest nesting still accepted; one more is refused in the test
        // above. Together the two tests pin the boundary from both sides.
        const auto deepest = LevelTextReader::ReadLevelData(NestedLevelText(LevelTextReader::kMaxItemDepth));
        ASSERT_TRUE(deepest);
        // ItemDepth counts from 1 for an item that stands on no other, so the result equals the
        // number of nested records.
        EXPECT_EQ(LevelTextReader::ItemDepth(deepest->entities), LevelTextReader::kMaxItemDepth);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    }
    {
        Engine::LogCapture log;
        const auto full = LevelTextReader::ReadLevelData(ManyItemsText(LevelTextReader::kItemLimit));
        ASSERT_TRUE(full);
        EXPECT_EQ(LevelTextReader::ItemCount(*full), LevelTextReader::kItemLimit);
        // The warning starts one item past the limit, so a level that is exactly full must stay
        // silent.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    }
    {
        Engine::LogCapture log;
        const auto over = LevelTextReader::ReadLevelData(ManyItemsText(LevelTextReader::kItemLimit + 1));
        ASSERT_TRUE(over) << "the loader places up to the limit and the level still plays";
        // Too many items are not a reason to refuse, unlike too much nesting: the reader warns and
        // returns all the records, including the one past the limit.
        EXPECT_EQ(over->entities.size(), static_cast<std::size_t>(LevelTextReader::kItemLimit + 1));
        // The number in the message is spelled out, while the texts above are sized from
        // kItemLimit, so a new limit needs this line looked at too.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "only 650 are placed"));
    }
}

TEST(LevelRecords, MetadataReaderRefusesWhatIsNotMetadata) {
    Engine::LogCapture log;
    EXPECT_FALSE(LevelTextReader::ReadLevelMetaData("nope", "x.lmeta"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "x.lmeta"));
    // The text is one byte over the cap that level texts have as well. Just the refusal is checked
    // here, not its message.
    EXPECT_FALSE(LevelTextReader::ReadLevelMetaData(std::string(LevelTextReader::kMaxTextBytes + 1, ' ')));
    // The wrong type sits between two good members, so the checks below show that reading goes on
    // after it: the hash that follows is still taken.
    const auto meta = LevelTextReader::ReadLevelMetaData(R"({"guid":"g","snapsCount":"three","hash":"AB"})");
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->guid, "g");
    EXPECT_EQ(meta->snapsCount, 0) << "a member of the wrong type keeps its default";
    EXPECT_EQ(meta->hash, "AB");
}
