#pragma once
// The localisation package: terms by full name ("Category/KEY") in every language, the list of
// language codes and the current language. Terms come from a table with one row per term and
// one column per language code (tab separated, the first row names the columns: "Term", then
// the codes), which translators edit directly.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Localization {
public:
    static Localization& Instance();

    // Replaces every term with the table's; false (and a logged error) when it is malformed.
    bool LoadTable(std::string_view tableText);
    // Loads "texts/Localization.tsv" of the content folder once, on first need.
    void EnsureLoaded();

    std::optional<std::string> Find(std::string_view termName);
    // Codes in the table's column order, without duplicates.
    const std::vector<std::string>& LanguageCodes();
    const std::string& CurrentLanguage();
    // Unknown codes are refused with a warning.
    bool SetCurrentLanguage(const std::string& code);

private:
    bool loaded_ = false;
    std::vector<std::string> codes_;
    std::string current_;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> terms_;  // term -> code -> text
};

}  // namespace Engine
