#pragma once

namespace Game::Audio {

// Makes the audio data assets (AudioId, AudioSettingsConfiguration) known to the content checks.
void RegisterAudioAssetKinds();

}  // namespace Game::Audio
