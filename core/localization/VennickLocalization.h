#pragma once
// The game's front over the localisation package: terms by category and key in the current
// language, a fixed text for missing terms, placeholders, and the language-changed
// announcement that every label listens to.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"

namespace Project::Localization {

class VennickLocalization {
public:
    static constexpr const char* keyCodeText = "{KEY}";
    static constexpr const char* translationNotFoundText = "No translation found for key: {KEY}";

    // Values for the "{{name}}" marks of a term, e.g. {{"level_number", "3"}}.
    using Placeholders = std::vector<std::pair<std::string, std::string>>;

    // The term "category/key" in the current language. A missing term gives the missing-term
    // text (with only the key in it), logged as an error unless ignoreError is set.
    static std::string GetTranslation(const std::string& category, const std::string& key, bool ignoreError = false);
    // The same, with every "{{name}}" of the found text replaced by its value.
    static std::string GetTranslation(const std::string& category, const std::string& key, const Placeholders& values,
                                      bool ignoreError = false);
    // Replaces every "{{name}}" of text whose name has a value; other marks stay as they are.
    // Inserted values are not searched again, so a value may itself contain braces.
    static std::string ReplacePlaceholders(std::string_view text, const Placeholders& values);
    static bool HasKey(const std::string& category, const std::string& key);

    // The package's languages (in table order) and the current one.
    static const std::vector<std::string>& LanguageCodes();
    static const std::string& CurrentLanguageCode();
    // Sets the package's language (kept across runs); false for an unknown code. Raises
    // nothing: the caller announces the change with ExecuteOnLanguageChangedEvent.
    static bool SetCurrentLanguage(const std::string& code);

    static Engine::Event<>& onLanguageChanged();
    static void ExecuteOnLanguageChangedEvent();
};

}  // namespace Project::Localization
