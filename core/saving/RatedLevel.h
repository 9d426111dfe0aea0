#pragma once
#include <string>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

// An online level the player rated.
struct RatedLevel {
    std::string levelGuid;
    int rating = 0;

    ENGINE_FIELDS(RatedLevel, levelGuid, rating)
};

}  // namespace Project::SavingSystem
