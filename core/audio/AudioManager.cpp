/*
 * Turns a sound id into a playing pooled object: the configuration gives the settings, PoolManager
 * spawns a player from the template, and that player starts itself. Awake prepares what PlaySFX
 * depends on, namely the settings map and, if none was assigned, the template.
 */
#include "core/audio/AudioManager.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"
#include "engine/audio/AudioSource.h"
#include "foundation/pooling/PoolManager.h"

namespace Game::Audio {

AudioManager* AudioManager::Instance() {
    if (AudioManager* recorded = instance.Get()) return recorded;
    AudioManager* found = Engine::FindObjectOfType<AudioManager>();
    instance = found;
    return found;
}

void AudioManager::Awake() {
    instance = this;
    if (configuration)
        configuration->InitializeAudioSettingsMap();
    else
        Engine::Log::Error("The audio manager has no audio configuration: no sound effect will play", GetName());
    // A template assigned beforehand wins; the resource is loaded only while the reference is
    // empty.
    if (!playerTemplate) {
        RegisterPlayerTemplate();
        if (Engine::GameObject* object = Engine::Resources::Current().Load(kPlayerTemplatePath))
            playerTemplate = object->GetComponent<AudioPlayer>();
    }
}

void AudioManager::RegisterPlayerTemplate() {
    Engine::Resources& resources = Engine::Resources::Current();
    // Keeps an earlier registration under this path, so a player set up elsewhere is not replaced
    // by the default one.
    if (resources.IsRegistered(kPlayerTemplatePath)) return;
    resources.Register(kPlayerTemplatePath, [](Engine::GameObject& root) {
        root.AddComponent<Engine::AudioSource>()->SetOutputAudioMixerGroup(Engine::AudioMixer::kEffects);
        root.AddComponent<AudioPlayer>();
    });
}

AudioPlayingData AudioManager::PlaySFX(const std::string& id, bool loop) {
    if (!configuration) {
        Engine::Log::Error("There is no audio with id: " + id + " (the audio manager has no configuration)", GetName());
        return {};
    }
    return PlaySFX(configuration->GetAudioById(id), loop);
}

AudioPlayingData AudioManager::PlaySFX(AudioSettings* settings, bool loop) {
    if (!settings) return {};
    AudioPlayer* original = playerTemplate.Get();
    if (!original) {
        Engine::Log::Error("The audio manager has no player template; " + settings->Id() + " is not played", GetName());
        return {};
    }
    AudioPlayer* player = Quellis::Pooling::PoolManager::Spawn(original);
    if (!player) return {};
    // From here the player sees to its own return to the pool, even when it cannot start, so the
    // manager keeps no track of it.
    return player->PlayWithSettings(*settings, loop);
}

}  // namespace Game::Audio
