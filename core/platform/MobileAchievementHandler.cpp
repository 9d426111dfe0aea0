/*
 * Unlocks achievements through the current game services in two steps: it fetches the player's
 * list, then reports 100 percent if the list does not show the achievement completed. IsUnlocked
 * answers only from what such replies have said, so it stays false until one arrives. Both entry
 * points call Follow first, which ties the remembered completions to one services object.
 */
#include "core/platform/MobileAchievementHandler.h"

#include <algorithm>
#include <vector>

#include "core/platform/GameServices.h"
#include "engine/base/Log.h"

namespace Game {

// Comparing through lock() also catches services that have been destroyed: the pointer is then
// null and differs from the current one, so the completions are dropped.
void MobileAchievementHandler::Follow(Shared& shared, const std::shared_ptr<IGameServices>& services) {
    if (shared.services.lock() == services) return;
    shared.completed.clear();
    shared.services = services;
}

bool MobileAchievementHandler::IsUnlocked(const std::string& id) {
    const std::shared_ptr<IGameServices> services = GameServices::Current();
    if (!services->IsAvailable() || !services->IsSignedIn()) return false;
    Follow(*shared_, services);
    return shared_->completed.contains(id);
}

void MobileAchievementHandler::Unlock(const std::string& id) {
    const std::shared_ptr<IGameServices> services = GameServices::Current();
    if (!services->IsAvailable() || !services->IsSignedIn()) return;
    Follow(*shared_, services);
    // The id goes in before the request because the reply may run inside LoadAchievements. From
    // here each path must erase it, or later calls for this id would do nothing.
    if (!shared_->inFlight.insert(id).second) return;

    const std::shared_ptr<Shared> shared = shared_;
    const std::weak_ptr<IGameServices> weak = services;
    const auto sameServices = [shared, weak] { return shared->services.lock() == weak.lock(); };
    services->LoadAchievements([shared, weak, sameServices, id](const IGameServices::Error& error,
                                                                 const std::vector<AchievementProgress>& list) {
        if (error) {
            shared->inFlight.erase(id);
            Engine::Log::Warning("Could not read the player's achievements: " + error->message);
            return;
        }
        // A late list from replaced services must not mark achievements completed for the ones now
        // followed.
        if (sameServices())
            for (const auto& item : list)
                if (item.completed) shared->completed.insert(item.id);
        const auto it = std::find_if(list.begin(), list.end(), [&id](const auto& item) { return item.id == id; });
        const std::shared_ptr<IGameServices> services = weak.lock();
        if ((it != list.end() && it->completed) || !services) {
            shared->inFlight.erase(id);
            return;
        }
        services->ReportProgress(id, 100, [shared, sameServices, id](const IGameServices::Error& error) {
            // Erased before the error check, so a failed report can be tried again by a later
            // Unlock.
            shared->inFlight.erase(id);
            if (error) {
                Engine::Log::Error("Request to submit progress failed with error. Error: " + error->message);
                return;
            }
            Engine::Log::Info("Request to submit progress finished successfully.");
            if (sameServices()) shared->completed.insert(id);
        });
    });
}

}  // namespace Game
