#pragma once
// The game's one way to report an achievement. Each caller decides when its condition holds;
// this only reports, by the member's name, through the handler in use.
#include <memory>

#include "core/platform/Achievement.h"
#include "core/platform/IAchievementsHandler.h"
#include "core/platform/MobileAchievementHandler.h"

namespace Game {

class Achievements {
public:
    static inline std::shared_ptr<IAchievementsHandler> handler = std::make_shared<MobileAchievementHandler>();

    // none never reaches the handler.
    static void Unlock(Achievement id);
    static bool IsUnlock(Achievement id);
    static void ResetALl();
    static void DoProgress(Achievement id, int value);
    static void DoProgress(Achievement id, float value);

private:
    // The handler, or null (logged) when there is none or the id is none.
    static IAchievementsHandler* HandlerFor(Achievement id);
};

}  // namespace Game
