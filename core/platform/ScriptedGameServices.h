#pragma once
// Game services that do what a test tells them: fail the sign-in or any request with a given
// text, hold every reply until the test delivers it (as the platform's replies come frames
// later), and record what the game asked for.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/IGameServices.h"

namespace Game {

class ScriptedGameServices : public IGameServices {
public:
    // ---- the script ----
    bool available = true;
    std::optional<std::string> signInError;
    std::optional<std::string> credentialsError;
    std::optional<std::string> achievementsError;
    std::optional<std::string> reportError;
    LocalPlayerInfo player{"scripted-player-7f3a", "ScriptedAlias", "Scripted Display Name"};
    std::string serverAuthCode = "scripted-auth-code-93c1";
    std::vector<AchievementProgress> achievements;  // held by the services; reports update it
    bool holdReplies = false;

    // ---- what the game asked ----
    struct Report {
        std::string id;
        double percent;
    };
    int authenticateCalls = 0;
    int credentialsRequests = 0;
    int achievementListRequests = 0;
    std::vector<Report> reports;

    // Runs the held replies in order, and the ones they lead to; returns how many ran.
    int DeliverReplies();
    std::size_t PendingReplies() const { return pending_.size(); }
    void SignOut() { status_ = AuthStatus::NotAuthenticated; }

    bool IsAvailable() const override { return available; }
    AuthStatus Status() const override { return status_; }
    LocalPlayerInfo LocalPlayer() const override;
    void Authenticate() override;
    void RequestServerCredentials(CredentialsReply reply) override;
    void LoadAchievements(AchievementsReply reply) override;
    void ReportProgress(const std::string& id, double percent, ReportReply reply) override;

private:
    void Answer(std::function<void()> reply);

    AuthStatus status_ = AuthStatus::NotAuthenticated;
    std::deque<std::function<void()>> pending_;
};

}  // namespace Game
