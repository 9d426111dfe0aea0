/*
 * Plugs the preferences file into the localisation package as a pair of functions, one reading and
 * one writing the language code.
 */
#include "core/localization/LanguagePreference.h"

#include <string>

#include "core/preferences/SerializablePreferences.h"
#include "engine/data/Localization.h"

namespace Project::Localization {

void LanguagePreference::Install() {
    using Prefs = Project::SavingSystem::SerializablePreferences;
    // With nothing saved yet, the read function answers an empty string.
    Engine::Localization::Instance().SetLanguageStore({
        [] { return Prefs::Get(preferenceKey, std::string()); },
        [](const std::string& code) { Prefs::Set(preferenceKey, code); },
    });
}

void LanguagePreference::Uninstall() { Engine::Localization::Instance().SetLanguageStore({}); }

}  // namespace Project::Localization
