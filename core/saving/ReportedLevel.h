#pragma once
#include <string>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

// An online level the player reported.
struct ReportedLevel {
    std::string levelGuid;
    std::string reason;

    ENGINE_FIELDS(ReportedLevel, levelGuid, reason)
};

}  // namespace Project::SavingSystem
