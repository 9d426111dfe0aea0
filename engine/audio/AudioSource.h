#pragma once
// Plays clips from an object: the clip, its volume, pitch and looping, and the mixer group it
// is heard through ("Master", "Music" or "Effects"). One sound at a time: Play restarts it.
// Pooled one-shot players and the music service are built on it.
//
// Disabling the source or its object stops the sound (a pooled player given back falls silent).
// A copy of a source (a template instantiated) has the settings, not the sound.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace Engine {

class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    // 0..1; a playing sound follows at once (fades go through here).
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Clamped to [kMinPitch, kMaxPitch]; heard from the next Play (sounds are resampled when
    // they start).
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    const std::string& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::string group) { group_ = std::move(group); }

    // Starts the clip from its beginning (stopping what this source played). A source that is
    // not active and enabled, or has no clip, plays nothing and says so in the log.
    void Play();
    void Stop();
    // A one-shot plays for clip length / pitch; a loop until stopped.
    bool isPlaying() const;
    // Seconds into the clip (wrapping for a loop); 0 when nothing plays.
    float time() const;
    // The clip's length in seconds at pitch 1; 0 without a clip.
    float clipLength() const { return clip_ ? clip_->length() : 0.0f; }
    // The sound this source played last (see AudioSystem::FindPlay); 0 before the first Play.
    std::uint64_t playId() const { return play_; }

    // Tweens the volume from where it is to `to`; the tween dies with the source.
    TweenHandle FadeVolume(float to, float duration);

    void OnDisable() override;

private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    std::string group_ = AudioMixer::kMaster;
    std::uint64_t play_ = 0;
};

}  // namespace Engine
