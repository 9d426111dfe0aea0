/*
 * Runs one pooled sound from its start to its return. PlayWithSettings configures the source and,
 * unless the sound loops, schedules the return; Stop and FadeOutAndStop can end it earlier. These
 * paths lead to PoolManager::ReturnToPool, and OnReturnToPool clears the timers, tweens and
 * playing data left by that use.
 */
#include "core/audio/AudioPlayer.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "engine/anim/Tween.h"
#include "foundation/pooling/PoolManager.h"

namespace Game::Audio {

// Carries over only the source reference; timers, current id and playing data start fresh, so a
// copy does not share the running state of its original.
AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : Engine::Component(other), Quellis::Pooling::IPoolObject(other), audioSource(other.audioSource) {}

void AudioPlayer::Awake() { Source(); }

Engine::AudioSource* AudioPlayer::Source() {
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    return audioSource.Get();
}

AudioPlayingData AudioPlayer::PlayWithSettings(AudioSettings& settings, bool loop) {
    Engine::AudioSource* source = Source();
    std::shared_ptr<Engine::AudioClip> clip = settings.NextClip();
    // The player is already out of the pool at this point, so a failed start has to hand it back
    // or it would stay out.
    if (!source || !clip) {
        if (!source)
            Engine::Log::Error("The audio player has no audio source; " + settings.Id() + " is not played", GetName());
        Quellis::Pooling::PoolManager::ReturnToPool(this);
        return {};
    }
    // A timer left from an earlier play would return the player in the middle of the new sound.
    timedReturn.Kill();
    fadeStop.Kill();
    Engine::Tween::KillAll(source);

    currentId = settings.Id();
    source->SetClip(clip);
    source->SetPitch(settings.Pitch());
    source->SetVolume(settings.Volume());
    source->SetLoop(loop);
    source->SetOutputAudioMixerGroup(settings.MixerGroup());
    source->Play();

    if (!loop) {
        const Engine::Ref<AudioPlayer> self(this);
        timedReturn = Engine::Scheduler::DelayedCall(
            clip->length() + kReturnDelayAfterClip,
            [self] {
                if (AudioPlayer* player = self.Get()) Quellis::Pooling::PoolManager::ReturnToPool(player);
            },
            this);
    }
    currentPlayingData = {true, Engine::Ref<AudioPlayer>(this), clip, Engine::Time::time(), loop};
    return currentPlayingData;
}

void AudioPlayer::Stop() {
    if (!gameObject().activeInHierarchy()) return;
    if (Engine::AudioSource* source = Source()) source->Stop();
    Quellis::Pooling::PoolManager::ReturnToPool(this);
}

void AudioPlayer::FadeOutAndStop() {
    if (Engine::AudioSource* source = Source()) source->FadeVolume(0, kFadeOutDuration);
    const Engine::Ref<AudioPlayer> self(this);
    // Dropping the pending stop first means a repeated call waits the full fade time again.
    fadeStop.Kill();
    fadeStop = Engine::Scheduler::DelayedCall(
        kFadeOutDuration,
        [self] {
            if (AudioPlayer* player = self.Get()) player->Stop();
        },
        this);
}

void AudioPlayer::OnReturnToPool() {
    currentId.reset();
    currentPlayingData = {};
    timedReturn.Kill();
    fadeStop.Kill();
    if (Engine::AudioSource* source = Source()) Engine::Tween::KillAll(source);
}

}  // namespace Game::Audio
