#pragma once
// A small typed key-value store (integers, floats, texts under text keys) kept in its own
// file, "player.prefs" in the persistent data folder, as indented JSON. Loaded once at
// start-up; memory is the truth and the whole file is rewritten after every Set. The three
// types are independent: one key may hold an integer, a float and a text at once.
//
// A file that cannot be parsed, or holds more than maxFileBytes, is moved aside and the store
// starts empty; so it does when a folder stands in the file's place, which is logged and left
// alone. Used before Load, the store loads itself first (with a warning) so a Set can never
// wipe the file.
#include <cstdint>
#include <string>

#include "core/preferences/SerializablePreferencesRuntimeData.h"
#include "core/preferences/SerializablePreferencesSaveData.h"
#include "engine/time/Scheduler.h"

namespace Project::SavingSystem {

class SerializablePreferences {
public:
    static inline const std::string fileName = "player";
    static inline const std::string extension = "prefs";
    static std::string Filename() { return fileName + "." + extension; }
    // The store holds a handful of settings and a login name, a few kilobytes at most. A larger
    // file is refused before it is read.
    static constexpr std::uintmax_t maxFileBytes = 1u << 20;

    static bool Initialized() { return initialized; }

    // Reads the file into memory (an empty store when it is missing); a key listed twice keeps
    // its last value.
    static void Load();
    // Writes the whole store, replacing the file.
    static void Save();

    static bool HasInt(const std::string& key);
    static bool HasFloat(const std::string& key);
    static bool HasString(const std::string& key);
    static bool HasKeyAny(const std::string& key);

    static int Get(const std::string& key, int defaultValue);
    static float Get(const std::string& key, float defaultValue);
    static std::string Get(const std::string& key, const std::string& defaultValue);
    static std::string Get(const std::string& key, const char* defaultValue) {
        return Get(key, std::string(defaultValue));
    }

    // Stores or replaces the value, then saves when autoSave is on (every caller leaves it on).
    static void Set(const std::string& key, int value, bool autoSave = true);
    static void Set(const std::string& key, float value, bool autoSave = true);
    static void Set(const std::string& key, const std::string& value, bool autoSave = true);
    static void Set(const std::string& key, const char* value, bool autoSave = true) {
        Set(key, std::string(value), autoSave);
    }

    // Remove the key without saving; the file loses it with the next save.
    static void DeleteInt(const std::string& key);
    static void DeleteFloat(const std::string& key);
    static void DeleteString(const std::string& key);

    static const SerializablePreferencesRuntimeData& RuntimeData() { return runtimeData; }
    static const SerializablePreferencesSaveData& SaveDataRecord() { return saveData; }

private:
    static void EnsureLoaded();

    static inline bool initialized = false;
    static inline SerializablePreferencesSaveData saveData;
    static inline SerializablePreferencesRuntimeData runtimeData;
    static inline Engine::TaskHandle deferredSave;
};

}  // namespace Project::SavingSystem
