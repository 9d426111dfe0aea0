#pragma once
// Plays sound-effect ids: looks the id up in the audio configuration, takes a player from the
// object pool (a PoolManager must exist), sets it up and starts it.
#include <memory>
#include <string>

#include "core/audio/AudioPlayer.h"
#include "core/audio/AudioPlayingData.h"
#include "core/audio/AudioSettingsConfiguration.h"
#include "engine/object/Component.h"
#include "engine/base/Ref.h"

namespace Game::Audio {

class AudioManager : public Engine::Component {
public:
    std::shared_ptr<AudioSettingsConfiguration> configuration;
    // The pooled player template (an object with an AudioSource and an AudioPlayer). When left
    // empty the manager takes the resource kPlayerTemplatePath, registering it first if needed.
    Engine::Ref<AudioPlayer> playerTemplate;

    static constexpr const char* kPlayerTemplatePath = "Audio/AudioPlayer";
    // Registers kPlayerTemplatePath (a player on the "Effects" group) unless it is registered.
    static void RegisterPlayerTemplate();

    // The manager recorded when it was created (the latest wins); when none is recorded, or it
    // is gone, the first one found in the loaded scenes, which is then recorded. Null when
    // there is none.
    static AudioManager* Instance();

    // Nothing is played, and no player is taken, for an id the configuration lacks.
    AudioPlayingData PlaySFX(const std::string& id, bool loop);
    AudioPlayingData PlaySFX(AudioSettings* settings, bool loop);

    void Awake() override;

private:
    static inline Engine::Ref<AudioManager> instance;
};

}  // namespace Game::Audio
