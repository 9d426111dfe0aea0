// Counting met story objectives over current and archived progress, the unlock rule with its
// developer switch, and the four all-levels achievements.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/platform/Achievements.h"
#include "core/platform/IAchievementsHandler.h"
#include "tests/level/objectives/ObjectivesFixture.h"

namespace ObjectivesTest {
namespace {

// One set of records and what must follow from it. A level missing from the maps has no record at
// all, which differs from an empty one: an empty record of Pond already meets two objectives.
struct CountCase {
    const char* name;
    std::map<std::string, Progress> current;
    std::map<std::string, Archive> archived;
    int expectedCount;
    // Differs from the total when the archive or other levels add to it.
    int expectedGladeNow;                 // Glade's objectives met in its current record alone
    std::set<std::string> expectedOpen;   // story levels unlocked at that count
};

// The test library finds this by argument lookup, so it must stay in the namespace of CountCase.
// Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

// The parameter is mixed in here and not in ObjectivesFixture, so the plain tests below can use
// that fixture without one.
class ObjectiveCountTest : public ObjectivesFixture, public ::testing::WithParamInterface<CountCase> {};

// An objective counts once, whether the current record or the archive meets it. In
// ArchiveAndCurrentAddUpPerObjective, Glade's two snaps meet one objective now and the archive
// holds another: the total is 2, Glade's own count is 1, and 2 is enough to open Pond.
TEST_P(ObjectiveCountTest, CountsAndUnlocks) {
    const CountCase& c = GetParam();
    for (const auto& [guid, progress] : c.current) SetCurrent(guid, progress);
    for (const auto& [guid, flags] : c.archived) SetArchive(guid, flags);

    EXPECT_EQ(Objectives().CalculateAmountOfCompletedObjectives(), c.expectedCount);
    EXPECT_EQ(Objectives().CalculateAmountOfCompletedObjectivesOnLevelWithCurrentProgress(*Level("Glade")),
              c.expectedGladeNow);
    std::set<std::string> open;
    for (const char* name : {"Glade", "Pond", "Hill"})
        if (Objectives().IsLevelUnlocked(*Level(name))) open.insert(name);
    EXPECT_EQ(open, c.expectedOpen);
    // Three levels with three objectives each, whatever the records say.
    EXPECT_EQ(Objectives().CalculateTotalAmountOfObjectives(), 9);
}

// The progress numbers are completed snaps, fully found hidden objects, partly found ones and
// fairies. For Glade 2, 2 and 1 fairy are enough, the third number never helping. Glade is open
// from 0, Pond opens at 2 and Hill at 4, so a count of 3 still leaves Hill closed.
INSTANTIATE_TEST_SUITE_P(
    Records, ObjectiveCountTest,
    ::testing::Values(
        CountCase{"NoProgressOpensOnlyTheFirstLevel", {}, {}, 0, 0, {"Glade"}},
        // Pond has no snaps and no fairies: both are met by any record of it, and not before.
        CountCase{"AnEmptyRecordMeetsWhatALevelDoesNotAskFor", {{kPond, {}}}, {}, 2, 0, {"Glade", "Pond"}},
        CountCase{"AnArchiveWithoutACurrentRecordCountsNothing", {}, {{kPond, {true, true, true}}}, 0, 0, {"Glade"}},
        CountCase{"PartialProgressCountsWhatIsMet", {{kGlade, {2, 1, 1, 0}}}, {}, 1, 1, {"Glade"}},
        // An entry whose finds are incomplete is not a found hidden object.
        CountCase{"OnlyFullyFoundHiddenObjectsCount", {{kGlade, {0, 1, 5, 1}}}, {}, 1, 1, {"Glade"}},
        CountCase{"MoreThanAskedStillCounts", {{kGlade, {3, 2, 0, 4}}}, {}, 3, 3, {"Glade", "Pond"}},
        CountCase{"ALevelCompletedNowOpensTheNext", {{kGlade, {2, 2, 0, 1}}, {kPond, {}}}, {}, 5, 3,
                  {"Glade", "Pond", "Hill"}},
        // After a reset the archive keeps Glade's three objectives; its current record meets none.
        CountCase{"ArchivedObjectivesStayMetAfterAReset", {{kGlade, {}}}, {{kGlade, {true, true, true}}}, 3, 0,
                  {"Glade", "Pond"}},
        CountCase{"ArchiveAndCurrentAddUpPerObjective", {{kGlade, {2, 0, 0, 0}}}, {{kGlade, {false, false, true}}}, 2,
                  1, {"Glade", "Pond"}},
        CountCase{"RecordsOfOtherLevelsAreIgnored", {{kStray, {9, 9, 0, 9}}}, {{kStray, {true, true, true}}}, 0, 0,
                  {"Glade"}}));

// Counting is not a pure read: it adds an archived record for a story level that has current
// progress. Glade and Hill have no progress here and kStray is not a story level, so only Pond
// gets one.
TEST_F(ObjectivesFixture, CountingGivesEveryCountedLevelAnArchivedRecord) {
    SetCurrent(kPond, {});
    SetCurrent(kStray, {});
    Objectives().CalculateAmountOfCompletedObjectives();
    std::vector<std::string> archived;
    for (const auto& record : Save().archivedLevels) archived.push_back(record->levelGuid);
    EXPECT_EQ(archived, std::vector<std::string>{kPond});
}

// The static form takes the count from its caller and ignores the switch, which shows Hill's bare
// threshold: closed at 3, open at 4. Turning the switch off closes Hill again, so forcing leaves
// no trace in the progress.
TEST_F(ObjectivesFixture, ForceSwitchOpensEveryLevelOnlyThroughTheOneArgumentTest) {
    const auto hill = Level("Hill");
    EXPECT_FALSE(Objectives().IsLevelUnlocked(*hill));
    Objectives().ForceUnlockAll(true);
    EXPECT_TRUE(Objectives().HasForceUnlockAllEnabled());
    EXPECT_TRUE(Objectives().IsLevelUnlocked(*hill));
    EXPECT_FALSE(LevelObjectivesController::IsLevelUnlocked(*hill, 3));
    EXPECT_TRUE(LevelObjectivesController::IsLevelUnlocked(*hill, 4));
    Objectives().ForceUnlockAll(false);
    EXPECT_FALSE(Objectives().IsLevelUnlocked(*hill));
}

// Writes down every achievement reported.
class RecordingAchievements : public Game::IAchievementsHandler {
public:
    bool IsUnlocked(const std::string& id) override { return unlocked.count(id) > 0; }
    void Unlock(const std::string& id) override { unlocked.insert(id); }
    void ResetAll() override { unlocked.clear(); }
    // Progress reports are dropped, so an achievement shows up in the set only through Unlock.
    void DoProgress(const std::string&, int) override {}
    void DoProgress(const std::string&, float) override {}
    std::set<std::string> unlocked;
};

// Swaps the game-wide achievements handler for a recorder during each test. The handler is static
// and outlives the fixture, so without the restore in TearDown later tests would go on reporting
// to this recorder.
class AchievementsTest : public ObjectivesFixture {
protected:
    void SetUp() override {
        ObjectivesFixture::SetUp();
        saved = Game::Achievements::handler;
        Game::Achievements::handler = recorder;
    }
    void TearDown() override {
        Game::Achievements::handler = saved;
        ObjectivesFixture::TearDown();
    }
    // Empties the recorder first, so the result holds what this call alone reported. An
    // achievement reported by an earlier call is expected again as long as its condition still
    // holds.
    std::set<std::string> CheckAll() {
        recorder->unlocked.clear();
        Objectives().CheckHiddenObjectsObjectivesAchievement();
        Objectives().CheckSnapsObjectivesAchievement();
        Objectives().CheckFairiesObjectivesAchievement();
        Objectives().CheckTreasuresFoundAchievement();
        return recorder->unlocked;
    }
    std::shared_ptr<RecordingAchievements> recorder = std::make_shared<RecordingAchievements>();
    std::shared_ptr<Game::IAchievementsHandler> saved;
};

// Each step changes the records and checks the whole set, so an achievement reported too early
// fails as well as a missing one. In the first round Hill has its snap, but its hidden object is
// only partly found and it has one of two fairies.
TEST_F(AchievementsTest, EachIsReportedOnceEveryLevelMeetsItNow) {
    EXPECT_EQ(CheckAll(), std::set<std::string>{}) << "no level played";
    SetCurrent(kGlade, {2, 2, 0, 1});
    SetCurrent(kPond, {0, 1, 0, 0});
    SetCurrent(kHill, {1, 0, 1, 1});
    EXPECT_EQ(CheckAll(), std::set<std::string>{"COMPLETE_SNAPS_ALL"}) << "Hill misses its hidden object and a fairy";

    // Takes the place of Hill's earlier record; the returned pointer is the stored record, so the
    // flag set through it below counts.
    auto hill = SetCurrent(kHill, {1, 1, 0, 2});
    EXPECT_EQ(CheckAll(), (std::set<std::string>{"COMPLETE_SNAPS_ALL", "COMPLETE_HIDDENOBJECTS_ALL",
                                                 "COMPLETE_FAIRIES_ALL"}));
    // Treasures are a flag on the record, apart from the three objectives, so meeting all of those
    // has not reported them.
    for (const char* guid : {kGlade, kPond}) Save().GetLevelProgress(guid)->foundAllTreasures = true;
    hill->foundAllTreasures = true;
    EXPECT_EQ(CheckAll().count("COMPLETE_TREASURES_ALL"), 1u);
}

// The total count accepts archived objectives, but these achievements ask for current progress:
// full archives beside empty current records report nothing.
TEST_F(AchievementsTest, AnArchiveDoesNotCountForThem) {
    for (const char* guid : {kGlade, kPond, kHill}) {
        SetCurrent(guid, {});
        SetArchive(guid, {true, true, true});
    }
    // Pond's empty record meets its snaps and fairies (it has none), Glade's and Hill's do not.
    EXPECT_FALSE(Objectives().AreAllSnapsObjectivesCompleted());
    EXPECT_FALSE(Objectives().AreAllHiddenObjectsObjectivesCompleted());
    EXPECT_FALSE(Objectives().AreAllFairiesObjectivesCompleted());
    EXPECT_EQ(CheckAll(), std::set<std::string>{});
}

// With no levels there is none that misses an objective, so all four conditions hold, treasures
// included, although the total is 0.
TEST_F(AchievementsTest, AnEmptyListCountsAsAllDone) {
    Objectives().levelsDatabase = std::make_shared<Game::LevelEditor::LevelsDatabase>();
    EXPECT_EQ(Objectives().CalculateTotalAmountOfObjectives(), 0);
    EXPECT_EQ(CheckAll(), (std::set<std::string>{"COMPLETE_SNAPS_ALL", "COMPLETE_HIDDENOBJECTS_ALL",
                                                 "COMPLETE_FAIRIES_ALL", "COMPLETE_TREASURES_ALL"}));
}

}  // namespace
}  // namespace ObjectivesTest
