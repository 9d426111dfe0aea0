#pragma once
// The preferences file ("player.prefs") as written: one list per value type, each key at most
// once per list, in the order the keys were first stored.
#include <vector>

#include "core/preferences/FloatKeyValue.h"
#include "core/preferences/IntKeyValue.h"
#include "core/preferences/StringKeyValue.h"
#include "engine/base/Reflect.h"

namespace Project::SavingSystem {

struct SerializablePreferencesSaveData {
    std::vector<IntKeyValue> IntValues;
    std::vector<FloatKeyValue> FloatValues;
    std::vector<StringKeyValue> StringValues;

    ENGINE_FIELDS(SerializablePreferencesSaveData, IntValues, FloatValues, StringValues)
};

}  // namespace Project::SavingSystem
