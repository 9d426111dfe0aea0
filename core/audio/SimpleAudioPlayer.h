#pragma once
// Plays its sound when Play is called (buttons bind to it) or, if asked, each time its object
// becomes active; it can be kept quiet for a while after it is created.
#include "core/audio/AudioId.h"
#include "engine/data/Assets.h"
#include "engine/object/Component.h"

namespace Game::Audio {

class SimpleAudioPlayer : public Engine::Component {
public:
    Engine::AssetRef<AudioId> audioId;
    bool playOnActivation = false;
    float delayToStartWorking = 0;  // seconds of game time after it is created
    bool isWorking = true;

    void Awake() override;
    void OnEnable() override;

    // Plays the id through the audio manager while the component is enabled and working.
    void Play();
};

}  // namespace Game::Audio
