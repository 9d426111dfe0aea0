/*
 * Holds the settings of one sound and the id of the play last started from them. Play hands the
 * source to the AudioSystem and keeps the returned id, which the other methods use to adjust, stop
 * or query that sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

// The play id is left at 0, so changing or disabling the copy cannot touch the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      group_(other.group_) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (play_ == 0) return;
    if (AudioSystem* system = AudioSystem::Find()) system->SetVolume(play_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio: a source that is not active and enabled cannot play", GetName());
        return;
    }
    if (!clip_) {
        Log::Warning("Audio: the source has no clip to play", GetName());
        return;
    }
    AudioSystem& system = AudioSystem::Current();
    // Reached only after the checks above, so a refused Play leaves the current sound running.
    if (play_ != 0) system.Stop(play_);
    play_ = system.Start(*this);
}

void AudioSource::Stop() {
    if (play_ == 0) return;
    // The id is kept after stopping; isPlaying asks the system rather than testing the id.
    if (AudioSystem* system = AudioSystem::Find()) system->Stop(play_);
}

bool AudioSource::isPlaying() const {
    if (play_ == 0) return false;
    const AudioSystem* system = AudioSystem::Find();
    if (!system) return false;
    const AudioPlay* play = system->FindPlay(play_);
    return play && play->IsPlayingAt(system->Now());
}

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    const AudioSystem* system = AudioSystem::Find();
    const AudioPlay* play = system->FindPlay(play_);
    const double elapsed = system->Now() - play->startTime;
    // Uses the pitch the play started with, as SetPitch may have changed since. A 4 s clip looping
    // at pitch 2 lasts 2 s per pass; after 2.5 s the position is 5 mod 4 = 1 s.
    const double clipSeconds = play->length * play->pitch;
    double position = elapsed * play->pitch;
    if (play->loop && clipSeconds > 0) position = std::fmod(position, clipSeconds);
    return static_cast<float>(std::min(position, clipSeconds));
}

TweenHandle AudioSource::FadeVolume(float to, float duration) {
    // Each step goes through SetVolume, so a playing sound follows the fade.
    return Tween::To<float>(
        this, [this] { return volume_; }, [this](float v) { SetVolume(v); }, to, duration);
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
