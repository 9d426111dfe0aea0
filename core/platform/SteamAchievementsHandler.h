#pragma once
// The desktop store's achievements, for a build sold there; nothing is wired to it yet.
#include "core/platform/IAchievementsHandler.h"

namespace Game {

class SteamAchievementsHandler : public IAchievementsHandler {
public:
    bool IsUnlocked(const std::string&) override { return false; }
    void Unlock(const std::string&) override {}
    void ResetAll() override {}
    void DoProgress(const std::string&, int) override {}
    void DoProgress(const std::string&, float) override {}
};

}  // namespace Game
