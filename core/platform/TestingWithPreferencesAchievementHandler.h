#pragma once
// Keeps achievements in the preferences file instead of the game services, to try the
// callers without a signed-in player: "Dummy_<id>" holds 1 once unlocked, and
// "Dummy_Achievements_Keys" lists those keys, comma-separated, so ResetAll can find them.
#include "core/platform/IAchievementsHandler.h"

namespace Game {

class TestingWithPreferencesAchievementHandler : public IAchievementsHandler {
public:
    static constexpr const char* kKeyPrefix = "Dummy_";
    static constexpr const char* kKeysList = "Dummy_Achievements_Keys";

    TestingWithPreferencesAchievementHandler();

    bool IsUnlocked(const std::string& id) override;
    void Unlock(const std::string& id) override;
    void ResetAll() override;
    void DoProgress(const std::string& id, int value) override;
    void DoProgress(const std::string& id, float value) override;
};

}  // namespace Game
