/*
 * Fades one music source in and out. Play and Stop share two handles: the running fade, which
 * FadeVolume replaces, and the delayed stop, which both cancel before going on.
 */
#include "core/audio/MusicController.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"

namespace Game::Audio {

MusicController::MusicController(const MusicController& other)
    : Engine::Component(other), IService(other), audioSource(other.audioSource) {}

void MusicController::Play() {
    Engine::AudioSource* source = Source();
    if (!source) {
        Engine::Log::Error("The music controller has no audio source", GetName());
        return;
    }
    // Without this, a Play 0.4 s after a Stop would fade up and then be cut off 0.6 s later by the
    // earlier task.
    pendingStop.Kill();
    if (!source->isPlaying()) {
        source->SetVolume(0);
        source->Play();
    }
    FadeVolume(1, kFadeDuration);
}

void MusicController::Stop() {
    Engine::AudioSource* source = Source();
    if (!source || !source->isPlaying()) return;
    FadeVolume(0, kFadeDuration);
    // A second Stop during the fade restarts both the fade and the countdown, so the source still
    // stops when the newer fade is due to end.
    pendingStop.Kill();
    // The task goes through a Ref rather than the raw this pointer and does nothing when the Ref
    // yields null.
    const Engine::Ref<MusicController> self(this);
    pendingStop = Engine::Scheduler::DelayedCall(
        kFadeDuration,
        [self] {
            if (MusicController* controller = self.Get())
                if (Engine::AudioSource* s = controller->Source()) s->Stop();
        },
        &gameObject());
}

Engine::TweenHandle MusicController::FadeVolume(float target, float duration) {
    Engine::AudioSource* source = Source();
    if (!source) {
        Engine::Log::Error("The music controller has no audio source", GetName());
        return {};
    }
    fade.Kill();
    fade = source->FadeVolume(target, duration);
    return fade;
}

}  // namespace Game::Audio
