/*
 * Plays the click sound on pointer up, whatever the event data holds.
 */
#include "core/audio/PointerReleaseAudioPlayer.h"

#include "core/audio/Audios.h"

namespace Game::Audio {

void PointerReleaseAudioPlayer::OnPointerUp(Engine::PointerEventData&) { Audios::Play(Audios::UI_Click); }

}  // namespace Game::Audio
