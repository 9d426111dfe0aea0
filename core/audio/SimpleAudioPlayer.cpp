/*
 * Plays one configured sound id through the audio manager, provided the isWorking flag is set. A
 * positive delay clears the flag in Awake and a scheduled task sets it again. Requests made in
 * between, including those from OnEnable, are dropped and not played later.
 */
#include "core/audio/SimpleAudioPlayer.h"

#include "core/audio/AudioManager.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/time/Scheduler.h"

namespace Game::Audio {

void SimpleAudioPlayer::Awake() {
    // With no positive delay isWorking keeps its configured value, so a player set up with false
    // stays quiet until other code sets it.
    if (delayToStartWorking > 0) {
        isWorking = false;
        const Engine::Ref<SimpleAudioPlayer> self(this);
        Engine::Scheduler::DelayedCall(
            delayToStartWorking,
            [self] {
                if (SimpleAudioPlayer* player = self.Get()) player->isWorking = true;
            },
            &gameObject());
    }
}

void SimpleAudioPlayer::OnEnable() {
    if (playOnActivation) Play();
}

void SimpleAudioPlayer::Play() {
    if (!enabled() || !isWorking) return;
    const AudioId* id = audioId.Get();
    if (!id) {
        Engine::Log::Error("The sound player has no audio id asset ('" + audioId.Name() + "')", GetName());
        return;
    }
    AudioManager* manager = AudioManager::Instance();
    if (!manager) {
        Engine::Log::Error("There is no audio manager; " + id->Id() + " is not played", GetName());
        return;
    }
    manager->PlaySFX(id->Id(), false);
}

}  // namespace Game::Audio
