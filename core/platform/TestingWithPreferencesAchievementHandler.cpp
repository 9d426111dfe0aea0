/*
 * Stores each unlocked achievement as an integer preference and adds its key to a comma-separated
 * text, which is the only record ResetAll uses to find what to delete. Unlock therefore writes
 * both, and ListedKeys turns the text back into keys. DoProgress only logs.
 */
#include "core/platform/TestingWithPreferencesAchievementHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/preferences/SerializablePreferences.h"
#include "engine/base/Log.h"

namespace Game {

namespace {
using Project::SavingSystem::SerializablePreferences;

// Splits the list at commas and skips empty pieces. "Dummy_a,,Dummy_b" gives two keys: the piece
// from 0 to 7, nothing at 8, then 9 to 16. An empty list gives none.
std::vector<std::string> ListedKeys() {
    std::vector<std::string> keys;
    const std::string list = SerializablePreferences::Get(TestingWithPreferencesAchievementHandler::kKeysList, "");
    std::size_t from = 0;
    while (from <= list.size()) {
        // When no comma is left, find returns npos, and min turns it into the end of the text.
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from) keys.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return keys;
}
}  // namespace

TestingWithPreferencesAchievementHandler::TestingWithPreferencesAchievementHandler() {
    Engine::Log::Warning("Using TestingWithPreferencesAchievementHandler");
}

bool TestingWithPreferencesAchievementHandler::IsUnlocked(const std::string& id) {
    // A missing key reads as 0, which means locked.
    const bool unlocked = SerializablePreferences::Get(kKeyPrefix + id, 0) > 0;
    Engine::Log::Info("Achievement " + id + " is unlocked? " + (unlocked ? "true" : "false"));
    return unlocked;
}

void TestingWithPreferencesAchievementHandler::Unlock(const std::string& id) {
    if (IsUnlocked(id)) {
        Engine::Log::Info("Achievement " + id + " already unlocked");
        return;
    }
    const std::string key = kKeyPrefix + id;
    std::vector<std::string> keys = ListedKeys();
    std::string list = SerializablePreferences::Get(kKeysList, "");
    // The key may already be listed while its value is 0 or missing; it is not added twice.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) list += (list.empty() ? "" : ",") + key;
    // Not saved here: the Set of the list that follows saves both changes together.
    SerializablePreferences::Set(key, 1, false);
    SerializablePreferences::Set(kKeysList, list);
    Engine::Log::Info("Achievement " + id + " unlocked!");
}

void TestingWithPreferencesAchievementHandler::ResetAll() {
    Engine::Log::Info("Resetting all unlocked achievements...");
    // ListedKeys returns a copy, so deleting does not disturb the loop. Deletions do not save by
    // themselves, hence the Save at the end.
    for (const std::string& key : ListedKeys()) SerializablePreferences::DeleteInt(key);
    SerializablePreferences::DeleteString(kKeysList);
    SerializablePreferences::Save();
}

void TestingWithPreferencesAchievementHandler::DoProgress(const std::string& id, int value) {
    Engine::Log::Info("Called DoProgress for " + id + " with value " + std::to_string(value));
}

void TestingWithPreferencesAchievementHandler::DoProgress(const std::string& id, float value) {
    Engine::Log::Info("Called DoProgress for " + id + " with value " + std::to_string(value));
}

}  // namespace Game
