#pragma once
// How one language appears in the languages menu.
#include <string>

#include "engine/base/Reflect.h"

namespace Project::Localization {

struct LanguageDisplayData {
    std::string DisplayName;  // in the language's own writing ("Español")
    std::string Code;         // the localisation package's code ("es")
    bool Enabled = true;      // offered in the menu

    ENGINE_FIELDS(LanguageDisplayData, DisplayName, Code, Enabled)
};

}  // namespace Project::Localization
