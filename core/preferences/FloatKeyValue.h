#pragma once
#include <string>

#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

// One entry of the preferences file's FloatValues list.
struct FloatKeyValue {
    std::string key;
    float value{};

    ENGINE_FIELDS(FloatKeyValue, key, value)
};

}  // namespace Project::SavingSystem
