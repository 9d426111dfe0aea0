#pragma once
// Plays a sound each time its object becomes active, at once or after a delay; optionally only
// the first time.
#include "core/audio/AudioId.h"
#include "engine/data/Assets.h"
#include "engine/object/Component.h"

namespace Game::Audio {

class ActivationAudioPlayer : public Engine::Component {
public:
    Engine::AssetRef<AudioId> audioId;
    float delay = 0;  // seconds of game time; 0 plays at once
    bool onlyOnce = false;
    bool done = false;

    void OnEnable() override;

private:
    void PlayNow();
};

}  // namespace Game::Audio
