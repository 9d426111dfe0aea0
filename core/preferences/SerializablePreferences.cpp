/*
 * Works on three in-memory dictionaries, one per value type, and converts them to and from the
 * record that SaveCore reads and writes. Every access passes through EnsureLoaded, so the file is
 * read before anything is looked up or changed. Save either writes the whole store or, if the last
 * save was too recent, schedules itself for later.
 */
#include "core/preferences/SerializablePreferences.h"

#include <algorithm>

#include "core/saving/SaveCore.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/object/World.h"

namespace Project::SavingSystem {

// A file within the cap that does not parse can still be copied aside when it cannot be moved.
static_assert(SerializablePreferences::maxFileBytes <= SaveCore::kMaxRecordFileBytes);

namespace {
// Without a world there is no game time to read, so 0 stands in.
float GameTimeNow() { return Engine::World::CurrentOrNull() ? Engine::Time::time() : 0.0f; }
}  // namespace

void SerializablePreferences::Load() {
    // When no record comes back, the store starts from an empty one.
    saveData = SaveCore::ReadOrSetAside<SerializablePreferencesSaveData>(Filename(), maxFileBytes)
                   .value_or(SerializablePreferencesSaveData{});
    runtimeData = {};
    // Set replaces a known key in place, so a key listed twice keeps its first position and its
    // last value.
    for (const IntKeyValue& entry : saveData.IntValues) runtimeData.intDictionary.Set(entry.key, entry.value);
    for (const FloatKeyValue& entry : saveData.FloatValues) runtimeData.floatDictionary.Set(entry.key, entry.value);
    for (const StringKeyValue& entry : saveData.StringValues)
        runtimeData.stringDictionary.Set(entry.key, entry.value);
    initialized = true;
}

// Load does not call this itself, and it sets the flag at its end, so the warning appears at most
// once.
void SerializablePreferences::EnsureLoaded() {
    if (initialized) return;
    Engine::Log::Warning("The preferences were used before they were loaded; loading them now");
    Load();
}

void SerializablePreferences::Save() {
    EnsureLoaded();
    const float now = GameTimeNow();
    const float sinceLast = now - SaveCore::timeOfLastSaved;
    // Writes are spaced out only while a world exists; otherwise the file is written at once.
    if (SaveCore::savingHasWaitTime && sinceLast < SaveCore::waitTimeBetweenSaves && Engine::World::CurrentOrNull()) {
        // A burst of saves leaves one pending call, since each new one replaces the one before.
        deferredSave.Kill();
        // With a wait time of 2 and 0.5 since the last save, the delay is 1.5; a remainder of 0.05
        // is raised to 0.1. If game time has restarted, sinceLast is negative and the upper limit
        // holds the delay to 2. The inner max keeps that limit from falling below 0.1, which clamp
        // requires.
        const float wait = std::clamp(SaveCore::waitTimeBetweenSaves - sinceLast, 0.1f,
                                      std::max(0.1f, SaveCore::waitTimeBetweenSaves));
        // The delayed call saves whatever memory holds when it runs, so later changes are
        // included.
        deferredSave = Engine::Scheduler::DelayedCall(wait, [] { Save(); });
        return;
    }
    SaveCore::timeOfLastSaved = now;

    // The record still holds the last load or save, so each list is emptied before it is refilled
    // from memory in the order keys were first added.
    saveData.IntValues.clear();
    for (const auto& [key, value] : runtimeData.intDictionary.Values()) saveData.IntValues.push_back({key, value});
    saveData.FloatValues.clear();
    for (const auto& [key, value] : runtimeData.floatDictionary.Values())
        saveData.FloatValues.push_back({key, value});
    saveData.StringValues.clear();
    for (const auto& [key, value] : runtimeData.stringDictionary.Values())
        saveData.StringValues.push_back({key, value});

    SaveCore::Write(saveData, Filename());
}

bool SerializablePreferences::HasInt(const std::string& key) {
    EnsureLoaded();
    return runtimeData.intDictionary.Contains(key);
}

bool SerializablePreferences::HasFloat(const std::string& key) {
    EnsureLoaded();
    return runtimeData.floatDictionary.Contains(key);
}

bool SerializablePreferences::HasString(const std::string& key) {
    EnsureLoaded();
    return runtimeData.stringDictionary.Contains(key);
}

bool SerializablePreferences::HasKeyAny(const std::string& key) {
    return HasString(key) || HasInt(key) || HasFloat(key);
}

// The type of the default picks the dictionary: a key stored only as a float is not found here and
// gives defaultValue.
int SerializablePreferences::Get(const std::string& key, int defaultValue) {
    EnsureLoaded();
    return runtimeData.intDictionary.Get(key, defaultValue);
}

float SerializablePreferences::Get(const std::string& key, float defaultValue) {
    EnsureLoaded();
    return runtimeData.floatDictionary.Get(key, defaultValue);
}

std::string SerializablePreferences::Get(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    return runtimeData.stringDictionary.Get(key, defaultValue);
}

// Memory changes first, so Get sees the new value even while the write is postponed. With autoSave
// off, the value reaches the file with the next save.
void SerializablePreferences::Set(const std::string& key, int value, bool autoSave) {
    EnsureLoaded();
    runtimeData.intDictionary.Set(key, value);
    if (autoSave) Save();
}

void SerializablePreferences::Set(const std::string& key, float value, bool autoSave) {
    EnsureLoaded();
    runtimeData.floatDictionary.Set(key, value);
    if (autoSave) Save();
}

void SerializablePreferences::Set(const std::string& key, const std::string& value, bool autoSave) {
    EnsureLoaded();
    runtimeData.stringDictionary.Set(key, value);
    if (autoSave) Save();
}

// Loading first matters here too: otherwise a later load would bring the key back. An unknown key
// is ignored.
void SerializablePreferences::DeleteInt(const std::string& key) {
    EnsureLoaded();
    runtimeData.intDictionary.Remove(key);
}

void SerializablePreferences::DeleteFloat(const std::string& key) {
    EnsureLoaded();
    runtimeData.floatDictionary.Remove(key);
}

void SerializablePreferences::DeleteString(const std::string& key) {
    EnsureLoaded();
    runtimeData.stringDictionary.Remove(key);
}

}  // namespace Project::SavingSystem
