#pragma once
// The game's front over the localisation package: terms by category and key in the current
// language, a fixed text for missing terms, and the language-changed announcement.
#include <string>

#include "engine/Event.h"

namespace Project::Localization {

class VennickLocalization {
public:
    static constexpr const char* keyCodeText = "{KEY}";
    static constexpr const char* translationNotFoundText = "No translation found for key: {KEY}";

    static std::string GetTranslation(const std::string& category, const std::string& key, bool ignoreError = false);
    static bool HasKey(const std::string& category, const std::string& key);

    static Engine::Event<>& onLanguageChanged();
    static void ExecuteOnLanguageChangedEvent();
};

}  // namespace Project::Localization
