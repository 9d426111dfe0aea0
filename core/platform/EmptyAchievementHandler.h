#pragma once
// Reports nothing: for builds with no achievements at all.
#include "core/platform/IAchievementsHandler.h"

namespace Game {

class EmptyAchievementHandler : public IAchievementsHandler {
public:
    EmptyAchievementHandler();

    bool IsUnlocked(const std::string&) override { return false; }
    void Unlock(const std::string&) override {}
    void ResetAll() override {}
    void DoProgress(const std::string&, int) override {}
    void DoProgress(const std::string&, float) override {}
};

}  // namespace Game
