/*
 * Checks how a database finds definitions by id through a table kept apart from its element list.
 * The table is built by the first lookup, by InitializeDictionary, or by a loader component as its
 * object is activated. Entries that join the list after a build stay unknown to Get until the next
 * InitializeDictionary. The fixture points asset loading at the test data before each test and
 * captures the log throughout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "foundation/definitions/BaseDefinitionsDatabase.h"
#include "foundation/definitions/DatabasesLoader.h"

using namespace Quellis::Definitions;

namespace {

struct TestItemDefinition : BaseDefinition {
    static constexpr const char* kAssetKind = "TestItemDefinition";
    std::string displayName;
    ENGINE_FIELDS_BASE(TestItemDefinition, BaseDefinition, displayName)
};

struct TestItemsDatabase : BaseDefinitionsDatabase<TestItemDefinition> {
    static constexpr const char* kAssetKind = "TestItemsDatabase";
    ENGINE_FIELDS_BASE(TestItemsDatabase, BaseDefinitionsDatabase<TestItemDefinition>)
};

// These repeat the ids stored in the lamp, chair and late assets, so a change on either side has
// to be made on both.
constexpr const char* kLampId = "6f1c2d9e-0a4b-4c8e-9f3a-1b2c3d4e5f60";
constexpr const char* kChairId = "0d3e8a71-5b6c-4f2d-8e9a-7c6b5a4d3e21";
constexpr const char* kLateId = "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";

class DefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three parent_path() steps lead from this source file up to the tests folder, and the
        // data lies in data/definitions below it.
        Engine::Assets::SetRoot(
            (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "definitions")
                .string());
    }
    void TearDown() override { Engine::Assets::SetRoot(""); }

    // Loading a name again yields the same object until the assets are cleared; the pointer
    // comparisons with Get depend on that.
    static std::shared_ptr<TestItemDefinition> Item(const char* name) {
        return Engine::Assets::Load<TestItemDefinition>(name);
    }
    // Lists the elements as they stand, unresolved ones included: an empty slot gives "" and a
    // reference to an absent asset still gives its name.
    static std::vector<std::string> Names(const TestItemsDatabase& db) {
        std::vector<std::string> names;
        for (const auto& e : db.Elements()) names.push_back(e.Name());
        return names;
    }

    Engine::LogCapture log;
};

TEST_F(DefinitionsTest, IdsComeFromTheFileOrAreMadeOnce) {
    EXPECT_EQ(Item("lamp")->Id(), kLampId);
    // Without this the second load would return the object already in memory and prove nothing
    // about the file.
    Engine::Assets::Clear();
    EXPECT_EQ(Item("lamp")->Id(), kLampId);  // the same after loading again

    const auto noId = Item("noid");
    const std::string made = noId->Id();
    EXPECT_TRUE(Engine::Guid::IsValidText(made));
    for (char c : made) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << made;
    EXPECT_EQ(noId->Id(), made);
    // The id was asked for twice but the warning came once, so the second call reused the made id.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);  // a content fault worth a word
}

TEST_F(DefinitionsTest, LookupBuildsTheTableOnFirstUseAndDropsEmptySlots) {
    auto db = Engine::Assets::Load<TestItemsDatabase>("main");
    ASSERT_NE(db, nullptr);
    // Read before any lookup, while the list still has all four entries; the build inside the next
    // Get cuts it to two.
    EXPECT_EQ(Names(*db), (std::vector<std::string>{"lamp", "", "missing", "chair"}));
    EXPECT_EQ(db->Get(kChairId), Item("chair").get());  // never built before: built now
    EXPECT_EQ(Names(*db), (std::vector<std::string>{"lamp", "chair"}));
    EXPECT_TRUE(db->Contains(kLampId));
    EXPECT_FALSE(db->Contains("no-such-id"));
    EXPECT_EQ(db->Get("no-such-id"), nullptr);
    const auto data = db->ElementsData();
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0], Item("lamp").get());
    EXPECT_TRUE(data[0]->TagSet().SelectedTags().empty());  // definitions without tags: an empty set
    EXPECT_EQ(db->ElementsMap().size(), 2u);
}

TEST_F(DefinitionsTest, AddedLaterIsFoundOnlyAfterARebuild) {
    auto db = Engine::Assets::Load<TestItemsDatabase>("main");
    db->InitializeDictionary();
    db->Add(Engine::AssetRef<TestItemDefinition>("lamp"));  // already there
    EXPECT_EQ(Names(*db), (std::vector<std::string>{"lamp", "chair"}));
    db->Add(Engine::AssetRef<TestItemDefinition>("late"));
    EXPECT_EQ(Names(*db).size(), 3u);
    // A table already exists, so Get does not build one, though the list now holds three entries.
    EXPECT_EQ(db->Get(kLateId), nullptr);
    db->InitializeDictionary();
    EXPECT_EQ(db->Get(kLateId), Item("late").get());
}

TEST_F(DefinitionsTest, ADuplicateIdIsReportedAndTheFirstKeepsIt) {
    auto db = Engine::Assets::Load<TestItemsDatabase>("duplicates");
    EXPECT_EQ(db->Get(kLampId), Item("lamp").get());
    EXPECT_EQ(db->Get(kChairId), Item("chair").get());  // the build went on past the fault
    // The error names both holders of the id. It is written during the build, so these checks must
    // follow the first Get.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'copycat'"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'lamp'"));
}

TEST_F(DefinitionsTest, TheLoaderBuildsItsDatabasesWhenCreated) {
    Engine::World world;
    auto db = Engine::Assets::Load<TestItemsDatabase>("main");
    auto* object = Engine::GameObject::Create("Databases");
    // Kept inactive so the loader has its list before it is created; the null entry shows that
    // empty slots are passed over.
    object->SetActive(false);
    auto* loader = object->AddComponent<DatabasesLoader>();
    loader->databases = {db, nullptr};
    object->SetActive(true);
    // Built at creation: an entry slipped into the list afterwards is not seen.
    db->elements.emplace_back("late");
    // Had the table waited for this first Get, "late" would be in the list by then and would be
    // found.
    EXPECT_EQ(db->Get(kLateId), nullptr);
    EXPECT_EQ(db->Get(kLampId), Item("lamp").get());
}

}  // namespace
