#pragma once
// Reports achievements to the game services (GameServices::Current()), once and only while
// signed in. A report made while signed out is dropped, not queued: the caller's condition is
// tested again later and reports again. Nothing is kept between runs; whether an achievement
// is completed is asked of the services at each report.
#include <memory>
#include <set>
#include <string>

#include "core/platform/IAchievementsHandler.h"
#include "core/platform/IGameServices.h"

namespace Game {

class MobileAchievementHandler : public IAchievementsHandler {
public:
    // Signed in, and the services said it is completed (in a list or a report of this run).
    bool IsUnlocked(const std::string& id) override;
    // Asks for the player's list; reports 100 percent unless the list has it completed. While
    // a report of id is on its way, another Unlock of id does nothing.
    void Unlock(const std::string& id) override;
    void ResetAll() override {}
    void DoProgress(const std::string&, int) override {}
    void DoProgress(const std::string&, float) override {}

private:
    // Shared with the replies in flight, which may outlive the handler.
    struct Shared {
        std::set<std::string> inFlight;
        std::set<std::string> completed;  // as last heard from `services`
        std::weak_ptr<IGameServices> services;
    };
    static void Follow(Shared& shared, const std::shared_ptr<IGameServices>& services);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace Game
