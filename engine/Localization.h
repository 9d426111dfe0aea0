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
    // Adds the terms of one more table (languages it names are added to the list); a term
    // already known keeps its first text. False (logged) when the table is malformed.
    bool AddTable(std::string_view tableText, std::string_view source = {});
    // Loads every "texts/*.tsv" table of the content folder (by file name order) once, on
    // first need: each area of the game keeps its own table.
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
