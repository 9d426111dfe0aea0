/*
 * Runs a text through the filter five times, each pass reading the output of the one before. Four
 * passes set one replace mode each; the last turns the simple check on. The filter's settings are
 * shared, so each pass changes them under a guard whose destructor puts them back.
 */
#include "foundation/profanity/ProfanityCheck.h"

#include "foundation/profanity/ProfanityFilter.h"

namespace Game::Scripts::Utils {

namespace {
using Quellis::Profanity::ProfanityFilter;
using Quellis::Profanity::ReplaceMode;

// Puts the filter's global settings back however the pass ends.
class KeepFilterSettings {
public:
    KeepFilterSettings() : mode_(ProfanityFilter::Mode()), simple_(ProfanityFilter::SimpleCheck()) {}
    ~KeepFilterSettings() {
        ProfanityFilter::SetMode(mode_);
        ProfanityFilter::SetSimpleCheck(simple_);
    }
    KeepFilterSettings(const KeepFilterSettings&) = delete;
    KeepFilterSettings& operator=(const KeepFilterSettings&) = delete;

private:
    ReplaceMode mode_;
    bool simple_;
};

std::string PassWithMode(const std::string& text, ReplaceMode mode) {
    KeepFilterSettings keep;
    ProfanityFilter::SetMode(mode);
    return ProfanityFilter::ReplaceAll(text);
}

std::string PassWithSimpleCheck(const std::string& text) {
    KeepFilterSettings keep;
    // The mode is not set here, so this pass runs in whichever mode the caller of Replace had left
    // in the filter.
    ProfanityFilter::SetSimpleCheck(true);
    return ProfanityFilter::ReplaceAll(text);
}
}  // namespace

std::string ProfanityCheck::Replace(std::string_view text) {
    std::string out(text);
    for (ReplaceMode mode : {ReplaceMode::Default, ReplaceMode::NonLettersOrDigits, ReplaceMode::LeetSpeak,
                             ReplaceMode::AdvancedLeetSpeak})
        out = PassWithMode(out, mode);
    return PassWithSimpleCheck(out);
}

}  // namespace Game::Scripts::Utils
