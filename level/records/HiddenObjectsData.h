#pragma once
// The item definitions of a level that are hidden objects, each listed once, in the order they
// were registered. Every placed instance of a listed definition is one instance to find.
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

struct HiddenObjectsData {
    std::vector<std::string> definitionsGuid;  // EntityDefinition ids

    ENGINE_FIELDS(HiddenObjectsData, definitionsGuid)
};

}  // namespace Project::SavingSystem
