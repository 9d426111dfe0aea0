#pragma once
// Typed access to the preferences file for the player's settings. Every Set writes the file at
// once. Booleans are kept as the integers 1 and 0; any integer above 0 reads as true.
#include <string>

namespace Game::Settings {

class PlayerPreferencesSerialization {
public:
    static void Set(const std::string& key, float value);
    static float Get(const std::string& key, float defaultValue);
    static void Set(const std::string& key, int value);
    static int Get(const std::string& key, int defaultValue);
    static void Set(const std::string& key, const std::string& value);
    static std::string Get(const std::string& key, const std::string& defaultValue);
    // Text literals are texts here, not booleans.
    static void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
    static std::string Get(const std::string& key, const char* defaultValue) {
        return Get(key, std::string(defaultValue));
    }
    static void Set(const std::string& key, bool value);
    static bool Get(const std::string& key, bool defaultValue);

    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static bool IntToBool(int value) { return value > 0; }
};

}  // namespace Game::Settings
