#pragma once
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

// The instances of one hidden-object definition found in a level.
struct LevelProgressHiddenObjectsFoundData {
    std::string entityDefinitionGuid;
    std::vector<std::string> entitiesFoundInstanceGuid;
    bool allFound = false;

    ENGINE_FIELDS(LevelProgressHiddenObjectsFoundData, entityDefinitionGuid, entitiesFoundInstanceGuid, allFound)
};

}  // namespace Project::SavingSystem
