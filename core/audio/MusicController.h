#pragma once
// The music service (below "Global"): one looping source whose volume fades in and out. The
// source's clip, looping and mixer group ("Music") are set where it is built; it keeps playing
// across scene changes.
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/time/Scheduler.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "foundation/utils/IService.h"

namespace Game::Audio {

class MusicController : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    static constexpr float kFadeDuration = 1.0f;

    Engine::Ref<Engine::AudioSource> audioSource;

    MusicController() = default;
    // A copy takes the source only, not a fade or a stop in progress.
    MusicController(const MusicController& other);

    // Starts the music from silence when it is not playing, then fades it to full volume over
    // 1 s (a playing source keeps its place and only fades). Cancels a Stop still under way.
    void Play();
    // Fades to silence over 1 s and stops the source then; nothing when it is not playing.
    void Stop();
    // Tweens the source's volume to target; a new fade replaces the one running.
    Engine::TweenHandle FadeVolume(float target, float duration);

    Engine::AudioSource* Source() const { return audioSource.Get(); }

private:
    Engine::TweenHandle fade;
    Engine::TaskHandle pendingStop;
};

}  // namespace Game::Audio
