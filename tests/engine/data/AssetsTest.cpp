/*
 * Writes small content folders and loads assets from them, checking what is found, shared, refused
 * and reported. The record types stand for kinds of assets that refer to each other by name, and
 * the fixture points the asset root at a folder of its own for each test. A test puts its files
 * there, loads them by name or validates the whole folder, and then reads the captured log. The
 * cache belongs to the process, so tests that need a fresh instance clear it in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/base/Log.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

// An asset record needs two things: kAssetKind, which is also its folder's name under data, and
// the field list by which JSON is read and written. A field that is left out of the file keeps its
// initial value.
struct TestSprite {
    static constexpr const char* kAssetKind = "TestSprite";
    std::string file;
    float pixelsPerUnit = 100;
    ENGINE_FIELDS(TestSprite, file, pixelsPerUnit)
};

// Holds a single reference as well as a list of them, so that both forms are read, written and
// validated.
struct TestItem {
    static constexpr const char* kAssetKind = "TestItem";
    std::string id;
    int value = 1;
    AssetRef<TestSprite> icon;
    std::vector<AssetRef<TestSprite>> variants;
    ENGINE_FIELDS(TestItem, id, value, icon, variants)
};

// Has no kind, as it is only a part of a pack and never a file of its own. It puts a reference
// inside a record inside a list, which Validate must reach and name as entries[1].item.
struct TestPackEntry {
    AssetRef<TestItem> item;
    int count = 1;
    ENGINE_FIELDS(TestPackEntry, item, count)
};

struct TestPack {
    static constexpr const char* kAssetKind = "TestPack";
    std::vector<TestPackEntry> entries;
    AssetRef<TestPack> next;  // a kind may refer to itself
    ENGINE_FIELDS(TestPack, entries, next)
};

// Claims TestItem's kind with another layout.
struct ImpostorItem {
    // The same text as in TestItem, so both types lead to the same folder and files.
    static constexpr const char* kAssetKind = "TestItem";
    int value = 0;
    ENGINE_FIELDS(ImpostorItem, value)
};

// Each test gets its own content folder with just the files it writes.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(FF_TEST_OUTPUT_DIR) / "assets" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ec;
        // The form with an error code doesn't throw, so a folder that can't be removed doesn't end
        // the setup here.
        fs::remove_all(root_, ec);
        fs::create_directories(root_);
        Assets::SetRoot(root_.string());
    }
    void TearDown() override {
        Assets::SetRoot("");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Names may contain subfolders, so the parents are made first. The stream is a temporary that
    // closes at the end of its statement, so the text is in the file before the test loads it.
    // Binary mode keeps line ends as they are given.
    void Put(const std::string& relative, const std::string& text) {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Builds the path in the form the log uses: absolute, normalised and with forward slashes on
    // every platform. Tests compare against it as text, so any other form would not match.
    std::string FileOf(const std::string& kind, const std::string& name) const {
        return (fs::absolute(root_) / "data" / kind / (name + ".json")).lexically_normal().generic_string();
    }

    fs::path root_;
};

TEST_F(AssetsTest, LoadsByNameAndSharesOneInstance) {
    Put("data/TestItem/acorn.json", R"({"id":"acorn","value":5})");
    Put("data/TestItem/forest/pine.json", R"({"id":"pine"})");

    const auto acorn = Assets::Load<TestItem>("acorn");
    ASSERT_NE(acorn, nullptr);
    EXPECT_EQ(acorn->id, "acorn");
    EXPECT_EQ(acorn->value, 5);
    EXPECT_TRUE(acorn->icon.Empty());

    const auto again = Assets::Load<TestItem>("acorn");
    EXPECT_EQ(again.get(), acorn.get());
    acorn->value = 9;  // a change at run time is seen by every holder
    EXPECT_EQ(Assets::Load<TestItem>("acorn")->value, 9);

    const auto pine = Assets::Load<TestItem>("forest/pine");
    ASSERT_NE(pine, nullptr);
    EXPECT_EQ(pine->id, "pine");
    EXPECT_EQ(pine->value, 1);  // absent from the file: the default

    Assets::Clear();
    const auto reloaded = Assets::Load<TestItem>("acorn");
    ASSERT_NE(reloaded, nullptr);
    // acorn still holds the old instance, so its memory can't be reused and a different address
    // proves a new load.
    EXPECT_NE(reloaded.get(), acorn.get());
    EXPECT_EQ(reloaded->value, 5);
}

TEST_F(AssetsTest, MissingOrBrokenFilesLogTheFileAndGiveNull) {
    Put("data/TestItem/broken.json", R"({"id":)");
    Put("data/TestItem/list.json", "[1,2]");
    // Three ways to fail: no file, text that isn't JSON, and valid JSON whose top level is a list
    // where a record is needed.
    for (const std::string name : {"nope", "broken", "list"}) {
        LogCapture log;
        EXPECT_EQ(Assets::Load<TestItem>(name), nullptr) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, FileOf("TestItem", name))) << name;
    }

    // A wrong-typed member is only a warning, and it names the file.
    Put("data/TestItem/odd.json", R"({"id":"odd","value":"many"})");
    LogCapture log;
    const auto odd = Assets::Load<TestItem>("odd");
    ASSERT_NE(odd, nullptr);
    // The bad value is skipped and the field keeps its default, while the rest of the record
    // loads.
    EXPECT_EQ(odd->value, 1);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Messages().front().context, FileOf("TestItem", "odd"));
}

// Asset files come with mods and downloads as well as with the game: a hostile one gives null
// and an error naming the file and the reason, and loading the next asset goes on as usual.
TEST_F(AssetsTest, HostileFilesAreRefusedWithTheReason) {
    // Builds a file of an exact depth, in which the outer object counts as level one. nested(3,
    // '[', ']') gives {"id":"deep","zzz":[[0]]}: two inner levels from the loop, two closing
    // brackets, then the outer brace.
    const auto nested = [](std::size_t depth, char open, char close) {
        // The top object, then depth - 1 levels in a member the record does not know.
        std::string text = R"({"id":"deep","zzz":)";
        for (std::size_t i = 1; i < depth; ++i) text += open == '{' ? "{\"k\":" : "[";
        text += "0";
        text += std::string(depth - 1, close);
        return text + "}";
    };
    struct Case {
        const char* name;
        std::string text;   // the file's text; empty: a folder stands there instead
        const char* error;  // in the log; null: the asset loads
    };
    // 512 levels load and 513 don't, which fixes the limit to the exact level. The unknown member
    // matters as well: text that the record ignores must still be held to the limit, and so must a
    // list that it does know.
    const Case cases[] = {
        {"arrays at the cap", nested(512, '[', ']'), nullptr},
        {"objects at the cap", nested(512, '{', '}'), nullptr},
        {"arrays one level too deep", nested(513, '[', ']'), "deeper than 512 levels"},
        {"objects far too deep", nested(100000, '{', '}'), "deeper than 512 levels"},
        {"a deep member of a known field", R"({"id":"x","variants":)" + std::string(5000, '[') + std::string(5000, ']') + "}",
         "deeper than 512 levels"},
        {"a folder in the file's place", "", "missing file"},
    };
    for (const Case& c : cases) {
        // The case's index makes the file name, so no two cases share a file or a cached result.
        const std::string name = std::string("hostile-") + std::to_string(&c - cases);
        if (c.text.empty()) {
            // The path exists but is no regular file, so a test for existence alone would let it
            // through.
            fs::create_directories(root_ / "data" / "TestItem" / (name + ".json"));
        } else {
            Put("data/TestItem/" + name + ".json", c.text);
        }
        LogCapture log;
        const auto item = Assets::Load<TestItem>(name);
        if (!c.error) {
            ASSERT_NE(item, nullptr) << c.name;
            EXPECT_EQ(item->id, "deep") << c.name;
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.name;
            continue;
        }
        EXPECT_EQ(item, nullptr) << c.name;
        // Exactly one error: reading stops at the limit and doesn't report each of the levels
        // beyond it.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.name << ": " << log.Messages().back().text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, FileOf("TestItem", name))) << c.name;
    }
    Put("data/TestItem/acorn.json", R"({"id":"acorn"})");
    EXPECT_NE(Assets::Load<TestItem>("acorn"), nullptr);
}

TEST_F(AssetsTest, RefusesNamesThatLeaveTheirFolder) {
    // A real file one level up, which "../" names would reach.
    Put("data/TestItem/acorn.json", "{}");
    Put("data/secret.json", "{}");
    // Some names climb out at once and one only after entering a subfolder. The backslash is
    // refused because it separates folders on Windows, and "./acorn" because it would be a second
    // name for an existing asset. The last name has its length given to keep the zero byte, at
    // which a C function would stop and see "acorn".
    const std::string names[] = {"..", "../secret", "forest/../../secret", "/etc/passwd", "forest\\pine",
                                 "",   "forest//pine", "./acorn", "forest/", std::string("acorn\0x", 7)};
    for (const std::string& name : names) {
        LogCapture log;
        EXPECT_EQ(Assets::Load<TestItem>(name), nullptr) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused")) << name;
        // Raw paths and existence checks follow the same rule as Load, so none of these calls can
        // be used to get around it.
        EXPECT_EQ(Assets::PathOf(name), "") << name;
        EXPECT_FALSE(Assets::ReadText(name).has_value()) << name;
        EXPECT_FALSE(Assets::Exists("TestItem", name)) << name;
    }
}

TEST_F(AssetsTest, ListGivesSortedNamesOfOneKind) {
    // Written before a.json, so the sorted result can't come from the order of creation.
    Put("data/TestItem/b.json", "{}");
    Put("data/TestItem/a.json", "{}");
    Put("data/TestItem/forest/pine.json", "{}");
    Put("data/TestItem/readme.txt", "not an asset");
    Put("data/TestItem/a.json.bak", "{}");
    Put("data/TestSprite/hero.json", "{}");
    EXPECT_EQ(Assets::List("TestItem"), (std::vector<std::string>{"a", "b", "forest/pine"}));
    LogCapture log;
    // A kind without a folder is an empty list and not an error, so nothing is logged.
    EXPECT_TRUE(Assets::List("TestPack").empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(AssetsTest, AnotherTypeOfTheSameKindIsRefused) {
    Put("data/TestItem/acorn.json", R"({"value":5})");
    // The first load puts a TestItem into the cache under this kind and name. Handing that object
    // out as an ImpostorItem would read its memory with the wrong layout, so the second load must
    // fail.
    ASSERT_NE(Assets::Load<TestItem>("acorn"), nullptr);
    LogCapture log;
    EXPECT_EQ(Assets::Load<ImpostorItem>("acorn"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "another type"));
}

TEST_F(AssetsTest, RefsResolveByNameAndWriteAsTheName) {
    Put("data/TestSprite/hero.json", R"({"file":"hero.png"})");
    Put("data/TestItem/acorn.json", R"({"icon":"hero","variants":["hero",""]})");
    const auto acorn = Assets::Load<TestItem>("acorn");
    ASSERT_NE(acorn, nullptr);
    ASSERT_TRUE(acorn->icon);
    EXPECT_EQ(acorn->icon.Get(), Assets::Load<TestSprite>("hero").get());
    EXPECT_EQ(acorn->icon->file, "hero.png");
    ASSERT_EQ(acorn->variants.size(), 2u);
    // An empty name is a valid reference to nothing and keeps its place in the list.
    EXPECT_FALSE(acorn->variants[1]);
    EXPECT_EQ(Json::Write(*acorn, false), R"({"id":"","value":1,"icon":"hero","variants":["hero",""]})");

    // After the cache is dropped the reference follows the new instance, not the old one.
    const TestSprite* before = acorn->icon.Get();
    // Holds the old sprite across Clear. Otherwise it could be freed and the new one could get the
    // same address, and the comparison with before would fail by chance.
    const auto keepAlive = Assets::Load<TestSprite>("hero");
    Assets::Clear();
    EXPECT_NE(acorn->icon.Get(), before);
    EXPECT_EQ(acorn->icon.Get(), Assets::Load<TestSprite>("hero").get());

    LogCapture log;
    AssetRef<TestSprite> dangling("ghost");
    // Both the test for truth and Get look the asset up, yet the failure is logged only for the
    // first of them.
    EXPECT_FALSE(dangling);
    EXPECT_EQ(dangling.Get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // once, not on every look
    EXPECT_TRUE(log.Contains(LogLevel::Error, FileOf("TestSprite", "ghost")));

    LogCapture wrongType;
    TestItem item;
    // A reference must be given as a name. A number leaves it empty with a warning, and the read
    // as a whole still succeeds.
    ASSERT_TRUE(Json::Read(R"({"icon":7})", item));
    EXPECT_TRUE(item.icon.Empty());
    EXPECT_TRUE(wrongType.Contains(LogLevel::Warning, "'icon'"));
}

TEST_F(AssetsTest, ValidateReportsDanglingRefsAndBrokenFiles) {
    // Validate has only the files to go by, so the kinds and their record types must be made known
    // to it first.
    Assets::RegisterKind<TestSprite>();
    Assets::RegisterKind<TestItem>();
    Assets::RegisterKind<TestPack>();
    Assets::RegisterKind<TestItem>();  // twice is harmless

    Put("data/TestSprite/hero.json", "{}");
    Put("data/TestItem/good.json", R"({"icon":"hero"})");
    // Gives three of the five problems: the icon, variants[1] and variants[2]. The first variant
    // resolves, which shows that the reported index is the place in the list and not a count of
    // failures.
    Put("data/TestItem/bad.json", R"({"icon":"nope","variants":["hero","gone","../hero"]})");
    Put("data/TestItem/broken.json", "{");
    // The pack names itself as next, which is a valid reference and must not send the check round
    // in a circle. Only entries[1] is a problem.
    Put("data/TestPack/starter.json", R"({"entries":[{"item":"good"},{"item":"ghost"}],"next":"starter"})");

    LogCapture log;
    const std::vector<std::string> problems = Assets::Validate();
    ASSERT_EQ(problems.size(), 5u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0], "TestItem/bad: field 'icon' refers to missing TestSprite 'nope'");
    EXPECT_EQ(problems[1], "TestItem/bad: field 'variants[1]' refers to missing TestSprite 'gone'");
    EXPECT_EQ(problems[2], "TestItem/bad: field 'variants[2]' has an unusable asset name '../hero'");
    // The rest of this message comes from the failed load, so only its start and the file's path
    // are checked.
    EXPECT_TRUE(problems[3].starts_with("TestItem/broken: ")) << problems[3];
    EXPECT_NE(problems[3].find(FileOf("TestItem", "broken")), std::string::npos) << problems[3];
    EXPECT_EQ(problems[4], "TestPack/starter: field 'entries[1].item' refers to missing TestItem 'ghost'");
    for (const std::string& problem : problems) EXPECT_TRUE(log.Contains(LogLevel::Error, problem)) << problem;
}

TEST_F(AssetsTest, ValidateIsQuietOnSoundContent) {
    Assets::RegisterKind<TestSprite>();
    Assets::RegisterKind<TestItem>();
    Put("data/TestSprite/hero.json", "{}");
    // The empty variant must not count as a missing asset.
    Put("data/TestItem/acorn.json", R"({"icon":"hero","variants":[""]})");
    LogCapture log;
    EXPECT_TRUE(Assets::Validate().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AssetsTest, RawFilesByRelativePath) {
    Put("fonts/readme.txt", "line one\nline two");
    EXPECT_EQ(Assets::ReadText("fonts/readme.txt"), "line one\nline two");
    // Unlike assets, raw files are named with their extension and sought from the root itself,
    // with no data folder or kind in between.
    EXPECT_EQ(Assets::PathOf("fonts/readme.txt"), (fs::absolute(root_) / "fonts/readme.txt").lexically_normal().generic_string());
    EXPECT_TRUE(fs::path(Assets::PathOf("fonts/readme.txt")).is_absolute());
    LogCapture log;
    EXPECT_FALSE(Assets::ReadText("fonts/missing.txt").has_value());
    EXPECT_FALSE(Assets::ReadText("fonts").has_value());  // a folder is not a file
    // One error for each of the two failed reads.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
