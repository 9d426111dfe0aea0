/*
 * Plays game services from scripted fields: each request is counted or recorded at once, while its
 * outcome is worked out in a reply passed to Answer. Answer runs the reply immediately or queues
 * it for DeliverReplies. Errors and data are read when the reply runs, so a test can change them
 * while it is held.
 */
#include "core/platform/ScriptedGameServices.h"

#include <algorithm>
#include <utility>

namespace Game {

namespace {
IGameServices::Error ErrorOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return GameServicesError{*text};
}
}  // namespace

void ScriptedGameServices::Answer(std::function<void()> reply) {
    if (holdReplies)
        pending_.push_back(std::move(reply));
    else
        reply();
}

// Held replies may queue more, and the loop takes those too. If a list reply leads to
// ReportProgress while holdReplies is on, one call runs both and returns 2.
int ScriptedGameServices::DeliverReplies() {
    int count = 0;
    while (!pending_.empty()) {
        // Taken off the queue before it runs, because the reply may add to pending_ itself.
        std::function<void()> reply = std::move(pending_.front());
        pending_.pop_front();
        reply();
        ++count;
    }
    return count;
}

LocalPlayerInfo ScriptedGameServices::LocalPlayer() const {
    return status_ == AuthStatus::Authenticated ? player : LocalPlayerInfo{};
}

void ScriptedGameServices::Authenticate() {
    ++authenticateCalls;
    // Status stays Authenticating for as long as the reply is held.
    status_ = AuthStatus::Authenticating;
    Answer([this] {
        if (signInError) {
            status_ = AuthStatus::NotAuthenticated;
            onAuthStatusChanged.Invoke(AuthResult{status_, {}}, ErrorOf(signInError));
            return;
        }
        // Set before the notice, so subscribers that ask Status() or LocalPlayer() already see the
        // signed-in player.
        status_ = AuthStatus::Authenticated;
        onAuthStatusChanged.Invoke(AuthResult{status_, player}, std::nullopt);
    });
}

void ScriptedGameServices::RequestServerCredentials(CredentialsReply reply) {
    ++credentialsRequests;
    Answer([this, reply = std::move(reply)] {
        if (!reply) return;
        if (credentialsError) return reply(ErrorOf(credentialsError), {});
        reply(std::nullopt, GameServicesCredentials{player.playerId, serverAuthCode});
    });
}

void ScriptedGameServices::LoadAchievements(AchievementsReply reply) {
    ++achievementListRequests;
    Answer([this, reply = std::move(reply)] {
        if (!reply) return;
        if (achievementsError) return reply(ErrorOf(achievementsError), {});
        reply(std::nullopt, achievements);
    });
}

void ScriptedGameServices::ReportProgress(const std::string& id, double percent, ReportReply reply) {
    // Recorded even if the report later fails or stays held.
    reports.push_back({id, percent});
    Answer([this, id, percent, reply = std::move(reply)] {
        if (reportError) {
            if (reply) reply(ErrorOf(reportError));
            return;
        }
        auto it = std::find_if(achievements.begin(), achievements.end(), [&id](const auto& a) { return a.id == id; });
        // An id not in the list is added, so a report needs no earlier setup.
        if (it == achievements.end()) it = achievements.insert(achievements.end(), AchievementProgress{id});
        // Progress never falls: with 40 held, a report of 25 leaves 40, and one of 100 also sets
        // completed, which later reports cannot undo.
        it->percent = std::max(it->percent, percent);
        it->completed = it->completed || it->percent >= 100;
        if (reply) reply(std::nullopt);
    });
}

}  // namespace Game
