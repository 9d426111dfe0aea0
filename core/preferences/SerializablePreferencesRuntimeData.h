#pragma once
#include <string>

#include "core/preferences/PreferencesFileDictionary.h"

namespace Project::SavingSystem {

// The preferences in memory: the truth, which the file mirrors after every change.
struct SerializablePreferencesRuntimeData {
    PreferencesFileDictionary<int> intDictionary;
    PreferencesFileDictionary<float> floatDictionary;
    PreferencesFileDictionary<std::string> stringDictionary;

    const auto& IntValues() const { return intDictionary.Values(); }
    const auto& FloatValues() const { return floatDictionary.Values(); }
    const auto& StringValues() const { return stringDictionary.Values(); }
};

}  // namespace Project::SavingSystem
