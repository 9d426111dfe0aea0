#pragma once
// The front every text written by another player goes through before it is shown (level and
// author names, snap descriptions).
#include <string>
#include <string_view>

namespace Game::Scripts::Utils {

class ProfanityCheck {
public:
    // The text with offensive words masked in place. The filter runs once in each of its modes
    // (default, non-letters-or-digits, leet speak, advanced leet speak) and once more with its
    // simple check on, each pass on the output of the one before; the filter's mode and switch
    // are the same afterwards as before.
    static std::string Replace(std::string_view text);
};

}  // namespace Game::Scripts::Utils
