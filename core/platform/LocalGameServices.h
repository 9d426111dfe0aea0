#pragma once
// The game services of a desktop: a local profile, always available, that signs in at once
// and keeps its achievements in "platform/local_profile.json" in the data folder (written
// through SaveCore, so a crash mid-write leaves the previous file). Replies come at once.
#include <string>

#include "core/platform/IGameServices.h"
#include "core/platform/LocalProfileData.h"

namespace Game {

class LocalGameServices : public IGameServices {
public:
    static constexpr const char* kFolder = "platform";
    static constexpr const char* kProfileFile = "platform/local_profile.json";

    bool IsAvailable() const override { return true; }
    AuthStatus Status() const override { return status_; }
    LocalPlayerInfo LocalPlayer() const override;

    // Reads the profile (a missing or unreadable file starts a new one; an unreadable one is
    // kept aside) and signs in.
    void Authenticate() override;
    void RequestServerCredentials(CredentialsReply reply) override;
    // Every achievement of the game with its progress.
    void LoadAchievements(AchievementsReply reply) override;
    // Progress only grows; a report that cannot be saved fails and changes nothing.
    void ReportProgress(const std::string& id, double percent, ReportReply reply) override;

    const LocalProfileData& Profile() const { return profile_; }

private:
    void LoadProfile();
    bool SaveProfile();

    LocalProfileData profile_;
    AuthStatus status_ = AuthStatus::NotAuthenticated;
};

}  // namespace Game
