#pragma once
// How one sound-effect id plays: the clips to choose from and in which order, the volume, a
// random pitch range and the mixer group. One entry of the audio configuration.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioClipPlayOrder.h"
#include "core/audio/AudioId.h"
#include "engine/data/Assets.h"
#include "engine/base/Reflect.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Game::Audio {

struct AudioSettings {
    std::string id;
    // Paths below the content folder in the file; a path that does not load is an empty slot.
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    AudioClipPlayOrder playOrder = AudioClipPlayOrder::Random;
    float volume = 1;
    float minRandomPitch = 1;
    float maxRandomPitch = 1;
    std::string mixerGroup = Engine::AudioMixer::kEffects;
    Engine::AssetRef<AudioId> audioIdAsset;
    // Where the clip sequence stands; run-time state, kept for the whole run per id.
    std::int32_t currentClipIndex = 0;

    ENGINE_FIELDS(AudioSettings, id, clips, playOrder, volume, minRandomPitch, maxRandomPitch, mixerGroup,
                  audioIdAsset, currentClipIndex)

    const std::string& Id() const { return id; }
    const std::vector<std::shared_ptr<Engine::AudioClip>>& Clips() const { return clips; }
    float Volume() const { return volume; }
    // A fresh uniform draw in [minRandomPitch, maxRandomPitch] at each read.
    float Pitch() const;
    const std::string& MixerGroup() const { return mixerGroup; }
    const Engine::AssetRef<AudioId>& AudioIdAsset() const { return audioIdAsset; }

    // The next clip by playOrder, moving the sequence on. Null (logged) when there is no clip
    // to give: an empty list, or an empty slot.
    std::shared_ptr<Engine::AudioClip> NextClip();

    // Upkeep of the configuration as its editor would do it.
    void SetId_Editor(std::string newId) { id = std::move(newId); }
    void SetAudioId_Editor(Engine::AssetRef<AudioId> asset) { audioIdAsset = std::move(asset); }
    // An entry without an id: volume 1, pitch 1..1, and the first clip's name as its id.
    void RefreshValues_Editor();
};

}  // namespace Game::Audio
