#pragma once
#include <string>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

// One entry of the preferences file's StringValues list.
struct StringKeyValue {
    std::string key;
    std::string value{};

    ENGINE_FIELDS(StringKeyValue, key, value)
};

}  // namespace Project::SavingSystem
