#pragma once
// Keeps the player's language across runs in the preferences file, under the text key
// "Localization_LanguageCode" (the package's language code, e.g. "es"). Until the player
// picks a language the key is absent and the game starts in the tables' first language.
namespace Project::Localization {

class LanguagePreference {
public:
    static constexpr const char* preferenceKey = "Localization_LanguageCode";

    // Hands the localisation package its store; the start-up calls it once, after the
    // preferences file is loaded (the store is read on the next term lookup).
    static void Install();
    // Back to a language kept for this run only (tests).
    static void Uninstall();
};

}  // namespace Project::Localization
