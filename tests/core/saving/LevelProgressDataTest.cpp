/*
 * Checks how one level-progress record absorbs another and how it resets. Progress makes a bare
 * record for a level and Found a filled one. The tests merge these with Add, or empty them with
 * Clear, and then compare every list, the chest total and the completion flags with literal
 * values. The records are plain values, so the tests need no files and no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saving/LevelProgressData.h"

using namespace Project::SavingSystem;
using Strings = std::vector<std::string>;

namespace {

LevelProgressData Progress(const std::string& guid) {
    LevelProgressData p;
    p.levelGuid = guid;
    return p;
}

// Fills all four lists, the chest total and two of the completion flags, so a merge that wrongly
// took over the total or a flag would show in the target.
LevelProgressData Found() {
    LevelProgressData p = Progress("L");
    p.completedSnapsGuids = {"s1", "s2"};
    p.foundFairiesInstanceGuids = {"f1"};
    p.specialInteractionsCompletedGuis = {"c1"};
    p.hiddenObjectsFoundData = {{"defA", {"a1", "a2"}, true}, {"defB", {"b1"}, false}};
    p.totalChestCountInLevel = 9;
    p.foundAllTreasures = true;
    p.foundAllFairies = true;
    return p;
}

TEST(LevelProgressData, AddMergesByTheLevelRules) {
    struct Case {
        const char* name;
        LevelProgressData into;
        std::vector<LevelProgressData> added;
        Strings snaps, fairies, chests;
        std::vector<LevelProgressHiddenObjectsFoundData> hidden;
        int chests_total;
        bool allTreasures, allHidden, allSnaps, allFairies;
    };
    LevelProgressData partly = Progress("L");
    partly.completedSnapsGuids = {"s2", "s9"};
    // Two entries share defA and differ in their flag. Both must receive a1 and a2, so the first
    // becomes a1, a1, a2, while each keeps its own allFound value.
    partly.hiddenObjectsFoundData = {{"defA", {"a1"}, false}, {"defA", {"x"}, true}};
    partly.totalChestCountInLevel = 3;
    partly.completedAllSnaps = true;

    const Case cases[] = {
        {"another level changes nothing", Progress("M"), {Found()}, {}, {}, {}, {}, 0, false, false, false, false},
        {"twice into an empty record: sets once, hidden ids twice", Progress("L"), {Found(), Found()},
         {"s1", "s2"}, {"f1"}, {"c1"},
         {{"defA", {"a1", "a2", "a1", "a2"}, true}, {"defB", {"b1", "b1"}, false}}, 0, false, false, false, false},
        {"into existing progress: new ids appended, every same-definition entry extended, flags kept", partly,
         {Found()}, {"s2", "s9", "s1"}, {"f1"}, {"c1"},
         {{"defA", {"a1", "a1", "a2"}, false}, {"defA", {"x", "a1", "a2"}, true}, {"defB", {"b1"}, false}}, 3,
         false, false, true, false},
    };
    for (const Case& c : cases) {
        LevelProgressData result = c.into;
        // Adding the same record twice separates the two merge rules: snaps, fairies and chests
        // skip ids already held, while hidden object ids are appended again.
        for (const auto& other : c.added) result.Add(other);
        EXPECT_EQ(result.completedSnapsGuids, c.snaps) << c.name;
        EXPECT_EQ(result.foundFairiesInstanceGuids, c.fairies) << c.name;
        EXPECT_EQ(result.specialInteractionsCompletedGuis, c.chests) << c.name;
        // Stops the test here on a mismatch, because the loop below indexes the result by the
        // expected size.
        ASSERT_EQ(result.hiddenObjectsFoundData.size(), c.hidden.size()) << c.name;
        for (std::size_t i = 0; i < c.hidden.size(); ++i) {
            EXPECT_EQ(result.hiddenObjectsFoundData[i].entityDefinitionGuid, c.hidden[i].entityDefinitionGuid) << c.name;
            EXPECT_EQ(result.hiddenObjectsFoundData[i].entitiesFoundInstanceGuid, c.hidden[i].entitiesFoundInstanceGuid)
                << c.name;
            EXPECT_EQ(result.hiddenObjectsFoundData[i].allFound, c.hidden[i].allFound) << c.name;
        }
        EXPECT_EQ(result.totalChestCountInLevel, c.chests_total) << c.name;
        EXPECT_EQ(result.foundAllTreasures, c.allTreasures) << c.name;
        EXPECT_EQ(result.foundAllHiddenObjects, c.allHidden) << c.name;
        EXPECT_EQ(result.completedAllSnaps, c.allSnaps) << c.name;
        EXPECT_EQ(result.foundAllFairies, c.allFairies) << c.name;
    }
}

TEST(LevelProgressData, AddingARecordToItselfDoublesOnlyHiddenIds) {
    LevelProgressData p = Found();
    // Source and target are the same object, so Add reads lists that it is also extending. The
    // outcome must match adding an equal copy.
    p.Add(p);
    EXPECT_EQ(p.completedSnapsGuids, (Strings{"s1", "s2"}));
    EXPECT_EQ(p.hiddenObjectsFoundData.size(), 2u);
    EXPECT_EQ(p.hiddenObjectsFoundData[0].entitiesFoundInstanceGuid, (Strings{"a1", "a2", "a1", "a2"}));
}

TEST(LevelProgressData, ClearKeepsTheLevelAndItsChestCount) {
    LevelProgressData p = Found();
    // Found leaves these two flags false. Without setting them, the check that Clear resets all
    // four would prove nothing for them.
    p.completedAllSnaps = p.foundAllHiddenObjects = true;
    p.Clear();
    EXPECT_EQ(p.levelGuid, "L");
    EXPECT_EQ(p.totalChestCountInLevel, 9);
    EXPECT_TRUE(p.hiddenObjectsFoundData.empty() && p.completedSnapsGuids.empty() &&
                p.foundFairiesInstanceGuids.empty() && p.specialInteractionsCompletedGuis.empty());
    EXPECT_FALSE(p.foundAllTreasures || p.foundAllHiddenObjects || p.completedAllSnaps || p.foundAllFairies);
}

}  // namespace
