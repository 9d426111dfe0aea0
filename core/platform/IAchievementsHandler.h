#pragma once
// Where achievement reports go; id is the achievement's member name ("BUY_GACHA_X10").
#include <string>

namespace Game {

class IAchievementsHandler {
public:
    virtual ~IAchievementsHandler() = default;

    virtual bool IsUnlocked(const std::string& id) = 0;
    virtual void Unlock(const std::string& id) = 0;
    virtual void ResetAll() = 0;
    virtual void DoProgress(const std::string& id, int value) = 0;
    virtual void DoProgress(const std::string& id, float value) = 0;
};

}  // namespace Game
