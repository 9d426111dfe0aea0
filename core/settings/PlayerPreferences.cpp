/*
 * Brings the player's settings into force. Start initialises the parameters, and the float ones
 * come back through the Update methods here, as they do after a later Set; these pass the value to
 * the mixer or keep it for the cursor.
 */
#include "core/settings/PlayerPreferences.h"

#include "core/input/CustomVirtualMouseInput.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace Game::Settings {

void PlayerPreferences::Awake() {
    // Read every frame by the virtual mouse; once this service is gone it reads the default.
    const Engine::Ref<PlayerPreferences> self(this);
    Game::CustomVirtualMouseInput::SetCursorSpeedSource([self] {
        const PlayerPreferences* preferences = self.Get();
        // The 1.0 stands in for a destroyed service; a live one whose setting is not applied yet
        // gives 0.
        return preferences ? preferences->CurrentCursorSpeedValue() : 1.0f;
    });
}

// Float parameters look this service up through Global::Get, so it must be obtainable there by
// now.
void PlayerPreferences::Start() {
    for (const auto& parameter : parameters) {
        // A missing entry is logged and skipped, so the others still take effect.
        if (parameter)
            parameter->Init();
        else
            Engine::Log::Error("A preference parameter of the settings service is missing", GetName());
    }
}

// A volume of 1 becomes 0 dB and 0.5 about -6 dB.
void PlayerPreferences::UpdateMixerMusicVolume(float volume) {
    Engine::AudioSystem::Current().mixer().SetFloat(kMusicVolumeParameter,
                                                    Engine::AudioMixer::LinearToDecibels(volume));
}

void PlayerPreferences::UpdateMixerEffectsVolume(float volume) {
    Engine::AudioSystem::Current().mixer().SetFloat(kEffectsVolumeParameter,
                                                    Engine::AudioMixer::LinearToDecibels(volume));
}

void PlayerPreferences::UpdateCursorSpeed(float value) {
    // Stored before the event, so a listener that reads CurrentCursorSpeedValue gets the new
    // value.
    currentCursorSpeedValue = value;
    onCursorSpeedChanged.Invoke(value);
}

}  // namespace Game::Settings
