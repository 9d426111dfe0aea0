/*
 * Plays the part of the game services with a profile kept in a local file. Authenticate loads that
 * profile and opens the other requests, which answer with an error until then; replies are called
 * before the request returns. Loading repairs the stored data through Tidy, and ReportProgress
 * saves each gain, putting the earlier profile back if the save fails.
 */
#include "core/platform/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/platform/Achievement.h"
#include "core/saving/SaveCore.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"

namespace Game {

namespace {
using Project::SavingSystem::SaveCore;

GameServicesError NotSignedIn() { return {"Not signed in to the game services"}; }

// A one-use code; never from the gameplay generator, which tests seed.
std::string NewAuthCode() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string code;
    for (int i = 0; i < 32; ++i) code.push_back(kHex[device() & 0xF]);
    return code;
}

// Duplicates merged, progress kept inside 0..100 and in step with the completed flag.
bool Tidy(LocalProfileData& profile) {
    bool changed = false;
    std::vector<LocalAchievementData> tidy;
    for (LocalAchievementData entry : profile.achievements) {
        // The finite check has to come first, as clamp would let a NaN through. NaN and infinity
        // both become 0.
        double percent = std::isfinite(entry.percent) ? std::clamp(entry.percent, 0.0, 100.0) : 0.0;
        if (entry.completed) percent = 100;
        // Compared before the entry is overwritten. A completed entry at 40 is raised to 100, and
        // an open one at 100 becomes completed; both count as changes.
        changed = changed || percent != entry.percent || entry.completed != (percent >= 100);
        entry.percent = percent;
        entry.completed = percent >= 100;
        auto same = std::find_if(tidy.begin(), tidy.end(), [&](const auto& e) { return e.id == entry.id; });
        if (same == tidy.end()) {
            tidy.push_back(entry);
            continue;
        }
        // Merging keeps the better of two entries: 30 and 70 under one id leave 70.
        changed = true;
        same->percent = std::max(same->percent, entry.percent);
        same->completed = same->completed || entry.completed;
    }
    profile.achievements = std::move(tidy);
    return changed;
}
}  // namespace

LocalPlayerInfo LocalGameServices::LocalPlayer() const {
    if (status_ != AuthStatus::Authenticated) return {};
    return {profile_.profileId, profile_.alias, profile_.alias};
}

void LocalGameServices::LoadProfile() {
    std::optional<LocalProfileData> stored = SaveCore::ReadOrSetAside<LocalProfileData>(kProfileFile);
    profile_ = stored ? std::move(*stored) : LocalProfileData{};
    // A profile that was not read counts as changed, so the new one is written at once and its id
    // lasts.
    bool changed = !stored;
    if (!Engine::Guid::IsValidText(profile_.profileId)) {
        if (stored) Engine::Log::Warning("The local profile had no valid id: it gets a new one");
        profile_.profileId = Engine::Guid::NewText();
        changed = true;
    }
    // Tidy stands on the left because || would skip it if changed were already true.
    changed = Tidy(profile_) || changed;
    if (changed && !SaveProfile())
        Engine::Log::Error("The local profile could not be saved: it lasts for this run only");
}

bool LocalGameServices::SaveProfile() {
    return SaveCore::PrepareFolder(kFolder) && SaveCore::Write(profile_, kProfileFile);
}

void LocalGameServices::Authenticate() {
    // Signing in again does not reload the profile, but listeners are still notified.
    if (status_ != AuthStatus::Authenticated) {
        LoadProfile();
        // Has to be set before the notice below, since LocalPlayer returns an empty player until
        // then.
        status_ = AuthStatus::Authenticated;
    }
    onAuthStatusChanged.Invoke(AuthResult{status_, LocalPlayer()}, std::nullopt);
}

void LocalGameServices::RequestServerCredentials(CredentialsReply reply) {
    if (!reply) return;
    if (status_ != AuthStatus::Authenticated) return reply(NotSignedIn(), {});
    reply(std::nullopt, GameServicesCredentials{profile_.profileId, NewAuthCode()});
}

void LocalGameServices::LoadAchievements(AchievementsReply reply) {
    if (!reply) return;
    if (status_ != AuthStatus::Authenticated) return reply(NotSignedIn(), {});
    std::vector<AchievementProgress> list;
    // Walks the game's list, not the stored one: an achievement without an entry is listed at 0,
    // and a stored id the game doesn't know is left out.
    for (Achievement achievement : AllAchievements()) {
        AchievementProgress item{std::string(AchievementName(achievement))};
        for (const auto& entry : profile_.achievements)
            if (entry.id == item.id) {
                item.completed = entry.completed;
                item.percent = entry.percent;
            }
        list.push_back(std::move(item));
    }
    reply(std::nullopt, list);
}

void LocalGameServices::ReportProgress(const std::string& id, double percent, ReportReply reply) {
    const auto answer = [&reply](const Error& error) {
        if (reply) reply(error);
    };
    if (status_ != AuthStatus::Authenticated) return answer(NotSignedIn());
    const std::optional<Achievement> known = AchievementFromName(id);
    if (!known || *known == Achievement::none) return answer(GameServicesError{"Unknown achievement id '" + id + "'"});
    // Tested before the clamp, which would turn infinity into 100 and complete the achievement.
    if (!std::isfinite(percent)) return answer(GameServicesError{"The progress is not a number"});
    percent = std::clamp(percent, 0.0, 100.0);

    auto entry = std::find_if(profile_.achievements.begin(), profile_.achievements.end(),
                              [&id](const auto& e) { return e.id == id; });
    // Copied before an entry may be added, so that going back removes that entry too.
    const LocalProfileData before = profile_;
    if (entry == profile_.achievements.end()) {
        profile_.achievements.push_back({id});
        // push_back may move the elements, so the old iterator can't be used.
        entry = profile_.achievements.end() - 1;
    }
    // With 40 stored, a report of 30 or 40 ends here and 60 goes on. A first report of 0 also ends
    // here, and the entry just added is dropped. The second half lets 100 through while the entry
    // is not yet completed.
    if (percent <= entry->percent && (entry->completed || percent < 100)) {
        profile_ = before;
        return answer(std::nullopt);  // nothing new to keep
    }
    entry->percent = std::max(entry->percent, percent);
    entry->completed = entry->completed || entry->percent >= 100;
    if (!SaveProfile()) {
        profile_ = before;
        return answer(GameServicesError{"The local profile could not be saved"});
    }
    answer(std::nullopt);
}

}  // namespace Game
