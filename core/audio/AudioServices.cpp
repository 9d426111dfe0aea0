/*
 * Builds the two sound objects as children of the given root. The music source is set up but not
 * started here; MusicController::Play does that.
 */
#include "core/audio/AudioServices.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioSettingsConfiguration.h"
#include "core/audio/MusicController.h"
#include "engine/data/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace Game::Audio {

void BuildAudioServices(Engine::GameObject& globalRoot) {
    auto* manager = Engine::GameObject::Create("AudioManager", &globalRoot.transform())->AddComponent<AudioManager>();
    manager->configuration = Engine::Assets::Load<AudioSettingsConfiguration>("Default");

    Engine::GameObject* music = Engine::GameObject::Create("MusicController", &globalRoot.transform());
    auto* source = music->AddComponent<Engine::AudioSource>();
    source->SetClip(Engine::AudioClip::Load(kMainMusicClip));
    source->SetLoop(true);
    source->SetVolume(0);
    source->SetOutputAudioMixerGroup(Engine::AudioMixer::kMusic);
    // The controller has no lookup of its own for a source, so it must be handed one here; without
    // it, Play logs an error and returns.
    music->AddComponent<MusicController>()->audioSource = source;
}

}  // namespace Game::Audio
