#pragma once
// Which languages the game offers and how their buttons read, a data asset
// ("LocalizationData/<name>.json"; the game uses "Default").
#include <map>
#include <string>
#include <vector>

#include "core/localization/LanguageDisplayData.h"
#include "engine/base/Reflect.h"

namespace Project::Localization {

class LocalizationData {
public:
    static constexpr const char* kAssetKind = "LocalizationData";
    static constexpr const char* kDefaultName = "Default";

    std::vector<LanguageDisplayData> localeDisplayData;

    ENGINE_FIELDS(LocalizationData, localeDisplayData)

    // Offered: listed here and enabled. A code the asset does not list is not available.
    bool IsLanguageAvailable(const std::string& code) const;
    // The record of that code; null when the asset does not list it.
    const LanguageDisplayData* GetDisplayDataOfLocale(const std::string& code) const;

    bool isInitialized() const { return initialized_; }

private:
    void EnsureLookup() const;

    // Built on first use, from localeDisplayData in order; a code listed twice keeps its
    // first record (and is reported once).
    mutable std::map<std::string, std::size_t> localeDisplayDataLookup_;
    mutable bool initialized_ = false;
};

}  // namespace Project::Localization
