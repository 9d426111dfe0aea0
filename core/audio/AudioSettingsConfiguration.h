#pragma once
// The audio configuration: every sound-effect id with its settings
// (assets/data/AudioSettingsConfiguration/Default.json), and the id map built from it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/audio/AudioSettings.h"
#include "engine/base/Reflect.h"

namespace Game::Audio {

class AudioSettingsConfiguration {
public:
    static constexpr const char* kAssetKind = "AudioSettingsConfiguration";

    std::vector<AudioSettings> audios;

    ENGINE_FIELDS(AudioSettingsConfiguration, audios)

    const std::vector<AudioSettings>& Audios() const { return audios; }

    // The settings of id, or null with the error "There is no audio with id: <id>". Builds the
    // map on first use.
    AudioSettings* GetAudioById(const std::string& id);
    // Builds the map when there is none. An id listed twice keeps its first entry and logs
    // "Audio Id: <id> is duplicated on the AudioConfiguration".
    void InitializeAudioSettingsMap();
    void ForceReinitializeAudioSettingsMap();
    bool HasAudioSettingsMap() const { return audioSettingsMap.has_value(); }

    // Upkeep of the asset as its editor would do it: entries without an id take defaults and
    // their first clip's name, and blanks in ids become "_".
    void RefreshEntries_Editor();
    // Logs "Audio <id> has missing AudioClips" once for each empty clip slot; the count.
    int CheckMissingFiles() const;

private:
    std::optional<std::map<std::string, std::size_t>> audioSettingsMap;  // id -> index in audios
};

}  // namespace Game::Audio
