/*
 * Registers the audio data types with the asset system, one RegisterKind call for each type.
 */
#include "core/audio/AudioAssetKinds.h"

#include "core/audio/AudioId.h"
#include "core/audio/AudioSettingsConfiguration.h"
#include "engine/data/Assets.h"

namespace Game::Audio {

void RegisterAudioAssetKinds() {
    Engine::Assets::RegisterKind<AudioId>();
    Engine::Assets::RegisterKind<AudioSettingsConfiguration>();
}

}  // namespace Game::Audio
