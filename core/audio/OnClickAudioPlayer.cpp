/*
 * Ties the click sound to a button once, in Awake, so a button assigned after that is not listened
 * to.
 */
#include "core/audio/OnClickAudioPlayer.h"

#include "core/audio/Audios.h"
#include "engine/base/Log.h"

namespace Game::Audio {

void OnClickAudioPlayer::Awake() {
    if (!button) button = GetComponent<Engine::Button>();
    if (!button) {
        Engine::Log::Warning("The click sound has no button to listen to", GetName());
        return;
    }
    button->onClick.Subscribe(*this, [] { Audios::Play(Audios::UI_Click); });
}

}  // namespace Game::Audio
