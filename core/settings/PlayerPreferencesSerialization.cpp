/*
 * Forwards typed reads and writes to SerializablePreferences. Floats, integers and texts pass
 * through as they are, while booleans become integers on the way in and are turned back on the way
 * out.
 */
#include "core/settings/PlayerPreferencesSerialization.h"

#include "core/preferences/SerializablePreferences.h"

namespace Game::Settings {

using Project::SavingSystem::SerializablePreferences;

// The argument's type picks the overload. A double such as 0.5 fits float, int and bool equally
// well and does not compile; write 0.5f.
void PlayerPreferencesSerialization::Set(const std::string& key, float value) {
    SerializablePreferences::Set(key, value);
}
float PlayerPreferencesSerialization::Get(const std::string& key, float defaultValue) {
    return SerializablePreferences::Get(key, defaultValue);
}

void PlayerPreferencesSerialization::Set(const std::string& key, int value) {
    SerializablePreferences::Set(key, value);
}
int PlayerPreferencesSerialization::Get(const std::string& key, int defaultValue) {
    return SerializablePreferences::Get(key, defaultValue);
}

void PlayerPreferencesSerialization::Set(const std::string& key, const std::string& value) {
    SerializablePreferences::Set(key, value);
}
std::string PlayerPreferencesSerialization::Get(const std::string& key, const std::string& defaultValue) {
    return SerializablePreferences::Get(key, defaultValue);
}

// The key holds an ordinary integer, so the int overload of Get reads a stored true as 1.
void PlayerPreferencesSerialization::Set(const std::string& key, bool value) {
    SerializablePreferences::Set(key, BoolToInt(value));
}
// The default makes the same trip as a stored value: true goes in as 1 and, with nothing stored,
// comes back as true.
bool PlayerPreferencesSerialization::Get(const std::string& key, bool defaultValue) {
    return IntToBool(SerializablePreferences::Get(key, BoolToInt(defaultValue)));
}

}  // namespace Game::Settings
