#pragma once
// The sound objects of the "Global" template, built in one call by the template's builder:
//   "AudioManager"     the sound-effect player with the default audio configuration
//   "MusicController"  the music service, on a looping "Music" source with the menu theme
// A PoolManager must also exist (the effect players are pooled).
#include "engine/object/GameObject.h"

namespace Game::Audio {

// The music the game starts with, and the other loop of the pack.
inline constexpr const char* kMainMusicClip = "sounds/Music_Garden.wav";
inline constexpr const char* kSecondMusicClip = "sounds/Music_Meadow.wav";

void BuildAudioServices(Engine::GameObject& globalRoot);

}  // namespace Game::Audio
