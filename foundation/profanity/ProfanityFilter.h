#pragma once
// Our profanity filter: masks offensive words of a text, one '*' per masked character, leaving
// every other byte as it was (nothing is added before or after).
//
// Words come from word sources, one per language file "assets/text-filters/profanity_<lang>.txt"
// (loaded on first use). A source line is one of:
//     word      an offensive word; with the simple check on it is also caught at the start or
//               the end of a longer word ("bullshit", "shitty") when it has 4 letters or more
//     =word     caught as a whole word only ("ass" must not hit "class")
//     !word     an innocent word that must survive the simple check ("therapist")
//     # ...     a comment; blank lines are skipped
// Matching ignores letter case and accents on vowels (ñ stays ñ: "cono" is not "coño").
//
// The mode and the simple-check switch are global settings of the filter, read and set by the
// callers; every replace uses the settings as they are at that moment. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quellis::Profanity {

enum class ReplaceMode {
    // Whole words of letters and digits.
    Default,
    // Characters that are neither letters nor digits are ignored inside a word ("f.u.c.k"),
    // and letters spaced out one by one ("f u c k") are read as one word.
    NonLettersOrDigits,
    // Digits and symbols standing for letters ("sh1t", "$hit", "b!tch").
    LeetSpeak,
    // Leet speak plus glyphs drawn with several characters ("|<", "()", "ph"), letters repeated
    // for emphasis ("fuuuck") and separators between the letters ("5.h.1.t").
    AdvancedLeetSpeak,
};

const char* ReplaceModeName(ReplaceMode mode);

struct WordSource {
    std::string name;
    struct Entry {
        std::u32string word;  // folded (see above)
        bool wholeWordOnly = false;
    };
    std::vector<Entry> words;
    std::vector<std::u32string> exceptions;  // folded
};

class ProfanityFilter {
public:
    static constexpr char32_t kMask = U'*';

    static ReplaceMode Mode();
    static void SetMode(ReplaceMode mode);
    static bool SimpleCheck();
    static void SetSimpleCheck(bool on);

    // Every offensive word of every source replaced under the current settings.
    static std::string ReplaceAll(std::string_view text);
    // Whether ReplaceAll would change the text.
    static bool Contains(std::string_view text);

    // Parses a word list; malformed lines are logged (with the source name and line number)
    // and skipped.
    static WordSource ParseSource(std::string name, std::string_view text);
    // Replaces the sources (tests, tools). An empty list filters nothing.
    static void SetSources(std::vector<WordSource> sources);
    // Back to the shipped word lists, read again on next use.
    static void UseDefaultSources();
    static std::vector<std::string> SourceNames();

    // The languages of the shipped word lists.
    static const std::vector<std::string>& DefaultLanguages();
};

}  // namespace Quellis::Profanity
