/*
 * Pins how an unlock travels from the static Achievements front through whichever handler is
 * installed, and on to the game services or the preferences. One test swaps in a recorder to see
 * the exact calls, the last installs the preferences handler, and the others run the fixture's
 * MobileAchievementHandler against scripted services and count the reports that arrive. Handler
 * and services are shared static state that the fixture sets anew around each test, so a test may
 * replace either without putting it back. With the scripted services, the sign-in has to come
 * before the unlock for a report to go out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "core/platform/Achievement.h"
#include "core/platform/Achievements.h"
#include "core/platform/TestingWithPreferencesAchievementHandler.h"
#include "core/preferences/SerializablePreferences.h"

using Game::Achievement;
using Game::AchievementProgress;
using Game::Achievements;

namespace {

// Writes each call down as one line of text, so a single vector comparison covers order, id and
// argument. The float overload records the word "float" instead of the number, so a call that
// lands in the wrong overload shows up as a mismatch.
struct RecordingHandler : Game::IAchievementsHandler {
    std::vector<std::string> calls;
    bool IsUnlocked(const std::string& id) override {
        calls.push_back("IsUnlocked " + id);
        return false;
    }
    void Unlock(const std::string& id) override { calls.push_back("Unlock " + id); }
    void ResetAll() override { calls.push_back("ResetAll"); }
    void DoProgress(const std::string& id, int v) override {
        calls.push_back("DoProgress " + id + " " + std::to_string(v));
    }
    void DoProgress(const std::string& id, float) override { calls.push_back("DoProgress " + id + " float"); }
};

using AchievementsTest = PlatformFixture;

TEST_F(AchievementsTest, MembersReachTheHandlerByNameAndNoneNever) {
    // The ids registered at the game services.
    const char* ids[] = {"UNLOCK_ZONE_BEACH",
                         "UNLOCK_ZONE_FARM",
                         "UNLOCK_ZONE_CITY",
                         "BUY_GACHA_X10",
                         "BUY_SHOP_X10",
                         "COMPLETE_HIDDENOBJECTS_ALL",
                         "COMPLETE_SNAPS_ALL",
                         "COMPLETE_FAIRIES_ALL",
                         "COMPLETE_TREASURES_ALL",
                         "ONLINE_PLAY_AND_RATE",
                         "ONLINE_UPLOAD_LEVEL",
                         "UNLOCK_ALL_OBJECTS_FOREST",
                         "UNLOCK_ALL_OBJECTS_BEACH",
                         "UNLOCK_ALL_OBJECTS_FARM",
                         "UNLOCK_ALL_OBJECTS_CITY"};
    auto recorder = std::make_shared<RecordingHandler>();
    Achievements::handler = recorder;
    // The enum values 1 to 15 must follow the order of ids, hence ids[value - 1]: value 4 has to
    // give "Unlock BUY_GACHA_X10". Clearing the recorder on each pass keeps the comparison to one
    // call.
    for (int value = 1; value <= 15; ++value) {
        recorder->calls.clear();
        Achievements::Unlock(static_cast<Achievement>(value));
        EXPECT_EQ(recorder->calls, std::vector<std::string>{std::string("Unlock ") + ids[value - 1]}) << value;
    }

    // Neither none nor a number outside the enum may get as far as the handler, so these four
    // calls leave the recorder empty. The number outside the enum must also be named in an error.
    recorder->calls.clear();
    Achievements::Unlock(Achievement::none);
    EXPECT_FALSE(Achievements::IsUnlock(Achievement::none));
    Achievements::DoProgress(Achievement::none, 3);
    Achievements::Unlock(static_cast<Achievement>(99));
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "99"));

    // The int argument has to stay an int on its way through, or the recorder would hold
    // "DoProgress BUY_SHOP_X10 float".
    Achievements::DoProgress(Achievement::BUY_SHOP_X10, 4);
    Achievements::ResetALl();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"DoProgress BUY_SHOP_X10 4", "ResetAll"}));

    Achievements::handler.reset();  // no handler: logged, nothing breaks
    Achievements::Unlock(Achievement::BUY_SHOP_X10);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No achievements handler"));
}

TEST_F(AchievementsTest, AReportMadeWhileSignedOutIsDroppedNotQueued) {
    Achievements::Unlock(Achievement::BUY_GACHA_X10);
    SignIn();
    // Signing in by itself asks for no list and sends no report. An unlock kept back from before
    // the sign-in would show up in one of these two counts.
    EXPECT_EQ(services->achievementListRequests, 0);
    EXPECT_TRUE(services->reports.empty());

    Achievements::Unlock(Achievement::BUY_GACHA_X10);  // the caller tests its condition again
    // Replies are not held here, so the list request and the report that follows it have both run
    // by the time Unlock returns. An unlock is sent as 100 percent.
    ASSERT_EQ(services->reports.size(), 1u);
    EXPECT_EQ(services->reports[0].id, "BUY_GACHA_X10");
    EXPECT_EQ(services->reports[0].percent, 100);
    EXPECT_TRUE(log.Contains("Request to submit progress finished successfully."));
}

TEST_F(AchievementsTest, OnlyAnAchievementNotYetCompletedAtTheServicesIsReported) {
    struct Case {
        const char* what;
        std::vector<AchievementProgress> list;
        std::optional<std::string> listError;
        bool reported;
    };
    // Only an entry with exactly this id and the completed flag stops the report: 40 percent does
    // not, nor does a completed id in lower case. When the list fails, nothing is sent either.
    const Case cases[] = {
        {"absent from the list", {}, std::nullopt, true},
        {"partly done", {{"UNLOCK_ZONE_FARM", false, 40}}, std::nullopt, true},
        {"completed", {{"UNLOCK_ZONE_FARM", true, 100}}, std::nullopt, false},
        {"another one completed", {{"UNLOCK_ZONE_CITY", true, 100}}, std::nullopt, true},
        {"completed under another spelling", {{"unlock_zone_farm", true, 100}}, std::nullopt, true},
        {"the list fails", {}, "service unavailable", false},
    };
    for (const Case& c : cases) {
        // Fresh services start each case with no reports and signed out, so SignIn has to follow
        // the swap. The handler stays the same for all cases, so it must reach the services
        // currently set and not hold on to the first ones.
        services = std::make_shared<Game::ScriptedGameServices>();
        Game::GameServices::Set(services);
        SignIn();
        services->achievements = c.list;
        services->achievementsError = c.listError;
        Achievements::Unlock(Achievement::UNLOCK_ZONE_FARM);
        EXPECT_EQ(services->reports.size(), c.reported ? 1u : 0u) << c.what;
    }
}

TEST_F(AchievementsTest, RepeatedUnlocksReportOnceEvenWhileRepliesAreOnTheirWay) {
    SignIn();
    // Set after SignIn, so the sign-in is already complete and only the replies to the unlocks are
    // held back.
    services->holdReplies = true;
    Achievements::Unlock(Achievement::COMPLETE_SNAPS_ALL);
    Achievements::Unlock(Achievement::COMPLETE_SNAPS_ALL);
    Achievements::Unlock(Achievement::ONLINE_UPLOAD_LEVEL);
    Achievements::Unlock(Achievement::COMPLETE_SNAPS_ALL);
    // Four unlocks make two list requests: the second and fourth find COMPLETE_SNAPS_ALL still
    // waiting for its reply, while ONLINE_UPLOAD_LEVEL is tracked on its own.
    EXPECT_EQ(services->achievementListRequests, 2);
    // A reply may outlive the handler that asked.
    Achievements::handler = std::make_shared<Game::MobileAchievementHandler>();
    services->DeliverReplies();
    ASSERT_EQ(services->reports.size(), 2u);

    Achievements::Unlock(Achievement::COMPLETE_SNAPS_ALL);  // completed at the services now
    services->DeliverReplies();
    EXPECT_EQ(services->reports.size(), 2u);
    EXPECT_TRUE(Achievements::IsUnlock(Achievement::COMPLETE_SNAPS_ALL));
}

TEST_F(AchievementsTest, AFailedReportIsOnlyLoggedAndALaterOneCanSucceed) {
    SignIn();
    EXPECT_FALSE(Achievements::IsUnlock(Achievement::BUY_SHOP_X10));
    services->reportError = "quota exceeded";
    Achievements::Unlock(Achievement::BUY_SHOP_X10);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Request to submit progress failed with error. Error: quota exceeded"));
    EXPECT_FALSE(Achievements::IsUnlock(Achievement::BUY_SHOP_X10));

    // The failed attempt must leave nothing pending, or this second unlock would be swallowed as a
    // repeat. The services count both attempts, so the size is 2 although only one went through.
    services->reportError.reset();
    Achievements::Unlock(Achievement::BUY_SHOP_X10);
    EXPECT_EQ(services->reports.size(), 2u);
    EXPECT_TRUE(Achievements::IsUnlock(Achievement::BUY_SHOP_X10));
    services->SignOut();
    EXPECT_FALSE(Achievements::IsUnlock(Achievement::BUY_SHOP_X10));  // only while signed in
}

TEST_F(AchievementsTest, PreferencesHandlerKeepsItsKeysAndResetsThemAll) {
    Project::SavingSystem::SerializablePreferences::Load();
    Achievements::handler = std::make_shared<Game::TestingWithPreferencesAchievementHandler>();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Using TestingWithPreferencesAchievementHandler"));
    Achievements::Unlock(Achievement::BUY_GACHA_X10);
    // The repeat takes the "already unlocked" path and must not add its key a second time. The
    // list checked below holds each key once, in the order of unlocking.
    Achievements::Unlock(Achievement::BUY_GACHA_X10);
    Achievements::Unlock(Achievement::UNLOCK_ZONE_CITY);
    EXPECT_TRUE(log.Contains("Achievement BUY_GACHA_X10 unlocked!"));
    EXPECT_TRUE(log.Contains("Achievement BUY_GACHA_X10 already unlocked"));
    EXPECT_TRUE(Achievements::IsUnlock(Achievement::BUY_GACHA_X10));
    using Project::SavingSystem::SerializablePreferences;
    EXPECT_EQ(SerializablePreferences::Get("Dummy_Achievements_Keys", ""),
              "Dummy_BUY_GACHA_X10,Dummy_UNLOCK_ZONE_CITY");

    // The reset has to reach the file as well. Deleting a preference does not write by itself, so
    // a reset that only deleted from memory would see the keys come back at the Load below.
    Achievements::ResetALl();
    EXPECT_FALSE(Achievements::IsUnlock(Achievement::BUY_GACHA_X10));
    EXPECT_FALSE(Achievements::IsUnlock(Achievement::UNLOCK_ZONE_CITY));
    SerializablePreferences::Load();  // what the file kept
    EXPECT_FALSE(SerializablePreferences::HasInt("Dummy_UNLOCK_ZONE_CITY"));
    EXPECT_FALSE(SerializablePreferences::HasString("Dummy_Achievements_Keys"));
}

}  // namespace
