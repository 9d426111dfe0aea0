/*
 * Checks the lookups on the save record: who shares a progress record, and how ids are matched.
 * Progress records are held by shared pointers, so a caller can change one it was given and the
 * change reaches the file at the next Save. The other lookups search lists of ids for an exact
 * match.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataFolderFixture.h"
#include "core/saving/SaveData.h"
#include "core/saving/SaveProgressManager.h"
#include "engine/object/GameObject.h"
#include "foundation/definitions/BaseDefinition.h"

using namespace Project::SavingSystem;

namespace {

// The smallest definition type that can be created here, needed because IsEntityUnlocked takes a
// definition and not an id.
struct Item : Quellis::Definitions::BaseDefinition {
    static constexpr const char* kAssetKind = "Item";
    ENGINE_FIELDS_BASE(Item, BaseDefinition)
};

using SaveDataTest = DataFolderFixture;

TEST_F(SaveDataTest, ProgressRecordsAreSharedWithTheSaveData) {
    auto* manager = Engine::GameObject::Create("Saves")->AddComponent<SaveProgressManager>();
    SaveData& save = manager->SaveData();

    // A level never played: a record to fill in, not yet part of the save data.
    auto current = save.GetLevelProgress("level-1");
    EXPECT_EQ(current->levelGuid, "level-1");
    EXPECT_TRUE(save.levels.empty());
    // Until a record is added to levels, each lookup makes a new one. Changes to it are lost
    // unless the caller adds it.
    EXPECT_NE(save.GetLevelProgress("level-1"), current);

    // The archive joins the save data at once, and is the very record the caller changes.
    auto archived = save.GetLevelArchivedProgress("level-1");
    ASSERT_EQ(save.archivedLevels.size(), 1u);
    EXPECT_EQ(save.GetLevelArchivedProgress("level-1"), archived);
    archived->completedSnapsGuids.push_back("snap-1");

    // Adding the pointer, not a copy, is what lets the fairy added on the next line reach the
    // file.
    save.levels.push_back(current);
    current->foundFairiesInstanceGuids.push_back("fairy-1");
    save.GetLevelArchivedProgress("level-2");  // growing the list leaves held records valid
    EXPECT_EQ(save.GetLevelProgress("level-1"), current);
    manager->Save();

    const auto file = SaveCore::Read<SaveData>(SaveProgressManager::SaveFilePath());
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->archivedLevels.size(), 2u);
    EXPECT_EQ(file->archivedLevels[0]->completedSnapsGuids, std::vector<std::string>{"snap-1"});
    EXPECT_EQ(file->levels.at(0)->foundFairiesInstanceGuids, std::vector<std::string>{"fairy-1"});
}

TEST_F(SaveDataTest, LookupsCompareExactly) {
    SaveData save;
    // Rated and reported levels are separate lists, so each id is also tried against the other
    // one.
    save.ratedLevels = {{"abc", 5}};
    save.reportedLevels = {{"def", "REPORT_OFFENSIVE"}};
    save.unlockedEntitiesDefinitionsGuids = {"id-lamp"};
    Item lamp, chair;
    lamp.OverrideId("id-lamp");
    // Differs from the unlocked id only in letter case, so it must not count as unlocked.
    chair.OverrideId("ID-LAMP");
    EXPECT_TRUE(save.IsLevelAlreadyRated("abc"));
    EXPECT_FALSE(save.IsLevelAlreadyRated("ABC"));
    EXPECT_FALSE(save.IsLevelAlreadyRated("def"));
    EXPECT_TRUE(save.IsLevelAlreadyReported("def"));
    EXPECT_FALSE(save.IsLevelAlreadyReported("abc"));
    EXPECT_TRUE(save.IsEntityUnlocked(lamp));
    EXPECT_FALSE(save.IsEntityUnlocked(chair));
}

}  // namespace
