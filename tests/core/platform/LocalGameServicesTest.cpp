/*
 * Runs the achievements front and MobileLogin against LocalGameServices, which answers its
 * requests at once and keeps the player's profile in a file in the data folder. A restart is
 * imitated by installing a second instance over the same folder and authenticating it, so whatever
 * it still knows must have come from the file. The fixture's SignIn helper drives the scripted
 * services, which are no longer installed here, so the tests sign in through local or through
 * MobileLogin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "core/platform/LocalGameServices.h"
#include "core/saving/FaultyPlatformIO.h"
#include "engine/base/Guid.h"
#include "engine/object/GameObject.h"

using Game::Achievement;
using Game::Achievements;
using Game::LocalGameServices;

namespace {

// NewRun has to come first in a test: local starts out null, and List and Find use it directly.
class LocalGameServicesTest : public PlatformFixture {
protected:
    // A new run: a fresh back end reading the same data folder.
    std::shared_ptr<LocalGameServices> NewRun() {
        local = std::make_shared<LocalGameServices>();
        Game::GameServices::Set(local);
        return local;
    }
    // Relies on LoadAchievements calling back before it returns, since the lambda writes into a
    // local vector by reference.
    std::vector<Game::AchievementProgress> List() {
        std::vector<Game::AchievementProgress> out;
        local->LoadAchievements([&out](const auto& error, const auto& list) {
            EXPECT_FALSE(error.has_value());
            out = list;
        });
        return out;
    }
    // Loads the list afresh on each call, so the result shows the state at that moment. The tests
    // use the result without checking it, so ask only for ids the list holds.
    std::optional<Game::AchievementProgress> Find(const std::string& id) {
        for (const auto& item : List())
            if (item.id == id) return item;
        return std::nullopt;
    }
    std::shared_ptr<LocalGameServices> local;
};

TEST_F(LocalGameServicesTest, SignsInAtOnceAndKeepsAchievementsAcrossRuns) {
    NewRun();
    EXPECT_TRUE(local->IsAvailable());
    Achievements::Unlock(Achievement::BUY_SHOP_X10);  // not signed in yet: dropped
    EXPECT_FALSE(std::filesystem::exists(Full(LocalGameServices::kProfileFile)));

    local->Authenticate();
    ASSERT_TRUE(local->IsSignedIn());
    const std::string id = local->Profile().profileId;
    EXPECT_TRUE(Engine::Guid::IsValidText(id));
    // All fifteen achievements are listed from the start, although nothing has been reported yet.
    EXPECT_EQ(List().size(), 15u);
    Achievements::Unlock(Achievement::BUY_SHOP_X10);
    EXPECT_TRUE(Find("BUY_SHOP_X10")->completed);
    EXPECT_NE(ReadFile(LocalGameServices::kProfileFile).find("BUY_SHOP_X10"), std::string::npos);

    // The second instance must find the same profile id in the file and not make a new one.
    NewRun()->Authenticate();
    EXPECT_EQ(local->Profile().profileId, id);
    EXPECT_TRUE(Find("BUY_SHOP_X10")->completed);
    EXPECT_FALSE(Find("BUY_GACHA_X10")->completed);
    // The first unlock has already logged its submission, so without this the check below would
    // find that older message.
    log.Clear();
    Achievements::Unlock(Achievement::BUY_SHOP_X10);  // already completed: nothing sent
    EXPECT_FALSE(log.Contains("Request to submit progress"));

    // Progress only grows, and unknown ids are refused.
    bool refused = false;
    local->ReportProgress("NOT_AN_ACHIEVEMENT", 100, [&refused](const auto& error) { refused = error.has_value(); });
    EXPECT_TRUE(refused);
    local->ReportProgress("BUY_GACHA_X10", 60, nullptr);
    // The lower figure arrives second and must leave the stored 60 alone. Neither report passes a
    // callback, which ReportProgress has to accept.
    local->ReportProgress("BUY_GACHA_X10", 20, nullptr);
    EXPECT_EQ(Find("BUY_GACHA_X10")->percent, 60);
}

TEST_F(LocalGameServicesTest, AnUnreadableOrOddProfileFallsBackSafely) {
    struct Case {
        const char* what;
        const char* content;
        bool setAside;
    };
    // The first two contents cannot be used as a profile and are set aside with an error. The
    // third is repaired in place: "nope" gives way to a valid id, the two BUY_SHOP_X10 entries
    // (250 percent, then completed at 3) become one completed at 100, and -4 becomes 0, which
    // leaves two entries out of three.
    const Case cases[] = {
        {"not JSON", "{ broken", true},
        {"not an object", "[1, 2]", true},
        {"odd values",
         R"({"profileId": "nope", "achievements": [{"id": "BUY_SHOP_X10", "percent": 250},
             {"id": "BUY_SHOP_X10", "completed": true, "percent": 3}, {"id": "UNLOCK_ZONE_CITY", "percent": -4}]})",
         false},
    };
    for (const Case& c : cases) {
        // Removes the profile and any set-aside copy of the case before, so the folder listing
        // shows only what this case produced.
        std::filesystem::remove_all(root);
        WriteFile(LocalGameServices::kProfileFile, c.content);
        log.Clear();
        NewRun()->Authenticate();
        EXPECT_TRUE(local->IsSignedIn()) << c.what;
        EXPECT_TRUE(Engine::Guid::IsValidText(local->Profile().profileId)) << c.what;
        bool aside = false;
        for (const std::string& name : Listing(LocalGameServices::kFolder))
            aside = aside || name.find(".corrupt-") != std::string::npos;
        EXPECT_EQ(aside, c.setAside) << c.what;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error) > 0, c.setAside) << c.what;
        if (!c.setAside) {
            ASSERT_EQ(local->Profile().achievements.size(), 2u);
            EXPECT_TRUE(Find("BUY_SHOP_X10")->completed);
            EXPECT_EQ(Find("BUY_SHOP_X10")->percent, 100);
            EXPECT_EQ(Find("UNLOCK_ZONE_CITY")->percent, 0);
        }
    }
}

TEST_F(LocalGameServicesTest, AReportThatCannotBeSavedFailsAndChangesNothing) {
    using Project::SavingSystem::CommonPlatformIO;
    NewRun()->Authenticate();
    // Swapped in after Authenticate, so the sign-in runs on the working platform and the report's
    // save is what meets the failing write.
    Project::SavingSystem::SaveCore::SetPlatform(std::make_shared<Project::SavingSystem::Testing::FaultyPlatformIO>(
        CommonPlatformIO::WriteStep::WriteData, false));
    Achievements::Unlock(Achievement::ONLINE_UPLOAD_LEVEL);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error,
                     "Request to submit progress failed with error. Error: The local profile could not be saved"));
    // The failed save must not leave the achievement completed in memory, or the list would
    // disagree with the file and the retry below would be skipped as already done.
    EXPECT_FALSE(Find("ONLINE_UPLOAD_LEVEL")->completed);

    Project::SavingSystem::SaveCore::SetPlatform(nullptr);
    Achievements::Unlock(Achievement::ONLINE_UPLOAD_LEVEL);
    EXPECT_TRUE(Find("ONLINE_UPLOAD_LEVEL")->completed);
    // A fresh instance proves that the retry reached the file and not just memory.
    NewRun()->Authenticate();
    EXPECT_TRUE(Find("ONLINE_UPLOAD_LEVEL")->completed);
}

TEST_F(LocalGameServicesTest, CredentialsGoToTheOnlineSignInAndNowhereElse) {
    NewRun();
    auto* login = Engine::GameObject::Create("MobileLogin")->AddComponent<Game::MobileLogin>();
    world.Step(0.016f);
    // No Authenticate comes before this: TryLogin signs in and fetches the credentials itself, and
    // both replies have arrived by the time it returns.
    login->TryLogin();
    ASSERT_TRUE(Game::MobileLogin::IsLoginWithServerCredentials);
    const auto credentials = *Game::MobileLogin::ServerCredentials;
    EXPECT_EQ(credentials.playerId, local->Profile().profileId);
    EXPECT_EQ(credentials.serverAuthCode.size(), 32u);

    std::string again;
    local->RequestServerCredentials([&again](const auto&, const auto& c) { again = c.serverAuthCode; });
    EXPECT_NE(again, credentials.serverAuthCode);  // one use each

    // Neither code may be in the profile file. The player id is the profile's own id, which the
    // file has to keep, so that one is checked against the log only.
    const std::string file = ReadFile(LocalGameServices::kProfileFile);
    EXPECT_EQ(file.find(credentials.serverAuthCode), std::string::npos);
    EXPECT_EQ(file.find(again), std::string::npos);
    EXPECT_FALSE(Logged(credentials.playerId));
    EXPECT_FALSE(Logged(credentials.serverAuthCode));
}

}  // namespace
