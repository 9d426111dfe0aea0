#pragma once
// The localisation package: terms by full name ("Category/KEY") in every language, the list of
// language codes and the current language. Terms come from a table with one row per term and
// one column per language code (tab separated, the first row names the columns: "Term", then
// the codes), which translators edit directly. A column whose code starts with '#' is a
// language still being translated: it is left out of the game until the mark is removed.
//
// The current language is kept across runs through a store the game hands in (the engine
// knows none of the game's files); without one it starts on the first language of the tables.
//
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Localization {
public:
    // Where the chosen language is kept between runs. read gives "" when nothing is kept.
    struct LanguageStore {
        std::function<std::string()> read;
        std::function<void(const std::string& code)> write;
    };
    // Turns a right-to-left text from table order into display order.
    using RightToLeftFixer = std::function<std::string(std::string_view text)>;

    static Localization& Instance();

    // Replaces every term with the table's; false (and a logged error) when it is malformed.
    bool LoadTable(std::string_view tableText);
    // Adds the terms of one more table (languages it names are added to the list); a term
    // already known keeps its first text. False (logged) when the table is malformed.
    bool AddTable(std::string_view tableText, std::string_view source = {});
    // Loads every "texts/*.tsv" table of the content folder (by file name order) once, on
    // first need: each area of the game keeps its own table.
    void EnsureLoaded();
    // Forgets every term, language and the current choice; the next use loads the content
    // folder again and reads the store again (tests, and a change of content folder).
    void Reset();

    // The term's text in the current language, corrected for display when that language is
    // written right to left; nothing when the term or its text in this language is missing.
    // Placeholders inside the text are left for the caller.
    std::optional<std::string> Find(std::string_view termName);
    // Codes in the tables' column order, without duplicates or languages still marked '#'.
    const std::vector<std::string>& LanguageCodes();
    const std::string& CurrentLanguage();
    // Unknown codes are refused with a warning. A known code becomes current and is written to
    // the store (also when it was current already).
    bool SetCurrentLanguage(const std::string& code);

    // The store is read on the next use (not at once: the game may not have loaded its
    // preferences yet). An empty store keeps the language for this run only.
    void SetLanguageStore(LanguageStore store);

    // None of our languages (English, Spanish) is written right to left, so the game sets no
    // fixer and lookups return the table's text unchanged; a language such as Arabic or
    // Hebrew would need one here, shaping included.
    void SetRightToLeftFixer(RightToLeftFixer fixer) { rightToLeftFixer_ = std::move(fixer); }
    static bool IsRightToLeft(std::string_view code);

private:
    void EnsureReady();
    bool Known(const std::string& code) const;
    void ChooseCurrent();

    bool loaded_ = false;
    bool storeRead_ = false;
    std::vector<std::string> codes_;
    std::string current_;
    std::string preferred_;  // the kept choice; it wins whenever the tables have it
    LanguageStore store_;
    RightToLeftFixer rightToLeftFixer_;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> terms_;  // term -> code -> text
};

}  // namespace Engine
