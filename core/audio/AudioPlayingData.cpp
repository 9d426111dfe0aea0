/*
 * Answers from the handle's own clip, start time and player reference how long a play lasts and
 * whether it is still running.
 */
#include "core/audio/AudioPlayingData.h"

#include "core/audio/AudioPlayer.h"
#include "engine/time/Time.h"

namespace Game::Audio {

float AudioPlayingData::Duration() const { return Clip ? Clip->length() : 0.0f; }

bool AudioPlayingData::IsPlaying() const {
    AudioPlayer* player = Player.Get();
    if (!Clip || !player || !player->enabled()) return false;
    if (IsLoop) return true;
    return Engine::Time::time() < StartedTime + Clip->length();
}

}  // namespace Game::Audio
