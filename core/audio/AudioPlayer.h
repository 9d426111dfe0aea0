#pragma once
// A pooled sound-effect player: an audio source that the audio manager takes from the pool,
// sets up for one id and starts. A one-shot goes back to the pool 0.5 s after its clip ends;
// a loop keeps its player until Stop or FadeOutAndStop.
#include <optional>
#include <string>

#include "core/audio/AudioPlayingData.h"
#include "core/audio/AudioSettings.h"
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/time/Scheduler.h"
#include "engine/audio/AudioSource.h"
#include "foundation/pooling/IPoolObject.h"

namespace Game::Audio {

class AudioPlayer : public Engine::Component, public Quellis::Pooling::IPoolObject {
public:
    static constexpr float kReturnDelayAfterClip = 0.5f;
    static constexpr float kFadeOutDuration = 0.5f;

    // The source on this object when left empty.
    Engine::Ref<Engine::AudioSource> audioSource;

    AudioPlayer() = default;
    // A copy (a template instantiated) takes the source only, none of the play in progress.
    AudioPlayer(const AudioPlayer& other);

    // The id playing, or none while the player is idle in its pool.
    const std::optional<std::string>& CurrentId() const { return currentId; }
    const AudioPlayingData& CurrentPlayingData() const { return currentPlayingData; }

    // Sets the source up from settings (next clip, a pitch drawn from the range, volume, mixer
    // group) and starts it. A sound without a clip to play is logged, the player goes back
    // to its pool and the handle is empty.
    AudioPlayingData PlayWithSettings(AudioSettings& settings, bool loop);
    // Back to the pool at once, when the player's object is active; otherwise nothing.
    void Stop();
    // The volume fades to 0 over 0.5 s, then Stop.
    void FadeOutAndStop();

    void Awake() override;

    const std::string& PoolId() const override { return poolId; }
    void SetPoolId(std::string id) override { poolId = std::move(id); }
    void OnSpawnFromPool() override {}
    void OnReturnToPool() override;

private:
    Engine::AudioSource* Source();

    std::string poolId;
    std::optional<std::string> currentId;
    AudioPlayingData currentPlayingData;
    // The timed return and the stop after a fade-out of the current play. Both die when the
    // player goes back to its pool or starts another sound: one left over from an earlier use
    // must not cut short the sound the player plays now.
    Engine::TaskHandle timedReturn;
    Engine::TaskHandle fadeStop;
};

}  // namespace Game::Audio
