#pragma once
#include <string>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

// One entry of the preferences file's IntValues list.
struct IntKeyValue {
    std::string key;
    int value{};

    ENGINE_FIELDS(IntKeyValue, key, value)
};

}  // namespace Project::SavingSystem
