#pragma once
// The local profile's file: who the player is on this machine and how far each achievement
// has come. No credentials are kept here.
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace Game {

struct LocalAchievementData {
    std::string id;
    bool completed = false;
    double percent = 0;
    ENGINE_FIELDS(LocalAchievementData, id, completed, percent)
};

struct LocalProfileData {
    int version = 1;
    std::string profileId;  // a GUID made on the first sign-in
    std::string alias = "Player";
    std::vector<LocalAchievementData> achievements;
    ENGINE_FIELDS(LocalProfileData, version, profileId, alias, achievements)
};

}  // namespace Game
