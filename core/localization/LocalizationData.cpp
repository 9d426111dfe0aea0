/*
 * Answers queries by language code through a map from code to list position, built at the first
 * query. Availability goes through the same record lookup, so both answers follow the same entry.
 */
#include "core/localization/LocalizationData.h"

#include "engine/base/Log.h"

namespace Project::Localization {

void LocalizationData::EnsureLookup() const {
    if (initialized_) return;
    initialized_ = true;
    for (std::size_t i = 0; i < localeDisplayData.size(); ++i) {
        const std::string& code = localeDisplayData[i].Code;
        // emplace leaves an existing entry alone: with "es" at positions 0 and 2, the map keeps 0.
        if (!localeDisplayDataLookup_.emplace(code, i).second)
            Engine::Log::Error("LocalizationData lists the language '" + code +
                               "' more than once; its first entry is used");
    }
}

bool LocalizationData::IsLanguageAvailable(const std::string& code) const {
    const LanguageDisplayData* data = GetDisplayDataOfLocale(code);
    return data && data->Enabled;
}

const LanguageDisplayData* LocalizationData::GetDisplayDataOfLocale(const std::string& code) const {
    EnsureLookup();
    auto it = localeDisplayDataLookup_.find(code);
    if (it == localeDisplayDataLookup_.end()) return nullptr;
    // The list is a public field: if it was edited after the map was made, never index past it.
    if (it->second >= localeDisplayData.size() || localeDisplayData[it->second].Code != code) return nullptr;
    // This points into the list itself, so adding or removing entries can leave it dangling.
    return &localeDisplayData[it->second];
}

}  // namespace Project::Localization
