#pragma once
// The settings objects of the "Global" template and the asset kinds of the settings.
#include "engine/object/GameObject.h"

namespace Game::Settings {

// The stock settings, by asset name in assets/data/FloatPreferenceParameter/.
inline constexpr const char* kMusicVolumeAsset = "MusicVolume";
inline constexpr const char* kSfxVolumeAsset = "SfxVolume";
inline constexpr const char* kCursorSpeedAsset = "CursorSpeed";

// Adds "PlayerPreferences" with the three stock settings below the global object.
void BuildPlayerPreferences(Engine::GameObject& globalRoot);

// Makes the setting asset kinds known to the content checks.
void RegisterSettingsAssetKinds();

}  // namespace Game::Settings
