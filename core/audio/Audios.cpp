/*
 * Sends one-shots and loops through one helper that asks for the current audio manager at the time
 * of the call, so callers need no reference to it.
 */
#include "core/audio/Audios.h"

#include "core/audio/AudioManager.h"
#include "engine/base/Log.h"

namespace Game::Audio {

namespace {

AudioPlayingData PlayThroughManager(const std::string& audioId, bool loop) {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) {
        Engine::Log::Error("There is no audio manager; " + audioId + " is not played");
        // The default handle has no clip, so its Duration is 0 and IsPlaying is false.
        return {};
    }
    return manager->PlaySFX(audioId, loop);
}

}  // namespace

AudioPlayingData Audios::Play(const std::string& audioId) { return PlayThroughManager(audioId, false); }

AudioPlayingData Audios::PlayLoop(const std::string& audioId) { return PlayThroughManager(audioId, true); }

}  // namespace Game::Audio
