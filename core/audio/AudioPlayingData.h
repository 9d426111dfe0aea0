#pragma once
// What a play of a sound effect hands back: the player, the clip and when it started.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/audio/AudioClip.h"

namespace Game::Audio {

class AudioPlayer;

struct AudioPlayingData {
    bool IsValid = false;
    Engine::Ref<AudioPlayer> Player;
    std::shared_ptr<Engine::AudioClip> Clip;
    float StartedTime = 0;  // game time
    bool IsLoop = false;

    // The clip's length in seconds (0 without one).
    float Duration() const;
    // False unless the clip and the player exist and the player component is enabled; then
    // true for a loop, and for a one-shot while game time is below StartedTime + Duration.
    // It cannot tell that the player went back to its pool and now plays something else.
    bool IsPlaying() const;
};

}  // namespace Game::Audio
