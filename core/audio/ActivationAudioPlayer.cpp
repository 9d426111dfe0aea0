/*
 * Turns an activation into a play request: OnEnable either calls PlayNow directly or schedules it,
 * and PlayNow resolves the asset reference and hands its id to Audios.
 */
#include "core/audio/ActivationAudioPlayer.h"

#include "core/audio/Audios.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/time/Scheduler.h"
#include "foundation/utils/CompareUtil.h"

namespace Game::Audio {

void ActivationAudioPlayer::OnEnable() {
    if (onlyOnce && done) return;
    if (Quellis::Utils::CompareUtil::IsEqual(delay, 0.0f)) {
        PlayNow();
    } else {
        const Engine::Ref<ActivationAudioPlayer> self(this);
        Engine::Scheduler::DelayedCall(
            delay,
            [self] {
                if (ActivationAudioPlayer* player = self.Get()) player->PlayNow();
            },
            &gameObject());
    }
    // Set when the sound is requested, not when it is heard, so with onlyOnce a second activation
    // during the delay is already refused.
    done = true;
}

void ActivationAudioPlayer::PlayNow() {
    if (const AudioId* id = audioId.Get()) {
        Audios::Play(id->Id());
    } else {
        Engine::Log::Error("The activation sound has no audio id asset ('" + audioId.Name() + "')", GetName());
    }
}

}  // namespace Game::Audio
