#pragma once
// The placed items of a level that hide a fairy, by instance id.
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

struct HiddenFairiesData {
    std::vector<std::string> instanceGuids;  // Entity::InstanceId of each hiding item

    ENGINE_FIELDS(HiddenFairiesData, instanceGuids)
};

}  // namespace Project::SavingSystem
