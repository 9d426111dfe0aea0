/*
 * Finds sound settings by id through a map of indices into audios. The first lookup builds the
 * map, and a lookup that hits an outdated index rebuilds it once and searches again. The editor
 * upkeep changes ids in the list without touching the map.
 */
#include "core/audio/AudioSettingsConfiguration.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace Game::Audio {

void AudioSettingsConfiguration::InitializeAudioSettingsMap() {
    if (!audioSettingsMap) ForceReinitializeAudioSettingsMap();
}

// Entries added to audios after this has run are not in the map; call it again so that
// GetAudioById can find them.
void AudioSettingsConfiguration::ForceReinitializeAudioSettingsMap() {
    std::map<std::string, std::size_t> map;
    for (std::size_t i = 0; i < audios.size(); ++i) {
        const std::string& id = audios[i].id;
        if (map.count(id)) {
            Engine::Log::Error("Audio Id: " + id + " is duplicated on the AudioConfiguration");
            continue;
        }
        map.emplace(id, i);
    }
    audioSettingsMap = std::move(map);
}

AudioSettings* AudioSettingsConfiguration::GetAudioById(const std::string& id) {
    InitializeAudioSettingsMap();
    auto it = audioSettingsMap->find(id);
    // The list may have changed since the map was built: an index that no longer names this id
    // is rebuilt rather than trusted.
    if (it != audioSettingsMap->end() && (it->second >= audios.size() || audios[it->second].id != id)) {
        ForceReinitializeAudioSettingsMap();
        // The rebuild replaced the whole map, so the old iterator is no longer valid and the id
        // may now be gone.
        it = audioSettingsMap->find(id);
    }
    if (it == audioSettingsMap->end()) {
        Engine::Log::Error("There is no audio with id: " + id);
        return nullptr;
    }
    // The pointer leads into the audios vector, so it must not be kept across a change that can
    // move the elements.
    return &audios[it->second];
}

void AudioSettingsConfiguration::RefreshEntries_Editor() {
    for (AudioSettings& settings : audios) {
        settings.RefreshValues_Editor();
        // Runs after the defaults, so an id taken from a clip name is covered too: "Coin Earned"
        // becomes "Coin_Earned". The unsigned char parameter matters because std::isspace is
        // undefined for negative values.
        std::replace_if(
            settings.id.begin(), settings.id.end(), [](unsigned char c) { return std::isspace(c) != 0; }, '_');
    }
}

int AudioSettingsConfiguration::CheckMissingFiles() const {
    int missing = 0;
    for (const AudioSettings& settings : audios)
        for (const auto& clip : settings.clips)
            if (!clip) {
                Engine::Log::Error("Audio " + settings.id + " has missing AudioClips");
                ++missing;
            }
    return missing;
}

}  // namespace Game::Audio
