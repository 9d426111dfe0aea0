/*
 * Stores float settings and puts them into force. Set writes the value and then calls
 * ExecuteParameterBehaviour, which hands it to the settings service according to the parameter
 * type. Init takes the same path at start with the stored value or the default.
 */
#include "core/settings/FloatPreferenceParameter.h"

#include "core/settings/PlayerPreferences.h"
#include "core/settings/PlayerPreferencesSerialization.h"
#include "core/startup/Global.h"

namespace Game::Settings {

// These names end up in the preferences key, as in "PlayerPreference_MusicVolume", when the asset
// brings no key; changing one loses sight of the values already stored.
std::string ToString(FloatParameterType type) {
    switch (type) {
        case FloatParameterType::MusicVolume:
            return "MusicVolume";
        case FloatParameterType::SfxVolume:
            return "SfxVolume";
        case FloatParameterType::CursorSpeed:
            return "CursorSpeed";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

void FloatPreferenceParameter::Set(float value) {
    // Stored first, because the behaviour reads the value back from the preferences instead of
    // receiving it.
    PlayerPreferencesSerialization::Set(Key(), value);
    ExecuteParameterBehaviour();
}

float FloatPreferenceParameter::Get() { return PlayerPreferencesSerialization::Get(Key(), Default()); }

void FloatPreferenceParameter::ExecuteParameterBehaviour() {
    const float value = Get();
    PlayerPreferences* preferences = Game::Global::Get<PlayerPreferences>();
    if (!preferences) return;  // the lookup logged why
    // A type outside the list is stored but applied to nothing.
    switch (parameter) {
        case FloatParameterType::MusicVolume:
            preferences->UpdateMixerMusicVolume(value);
            break;
        case FloatParameterType::SfxVolume:
            preferences->UpdateMixerEffectsVolume(value);
            break;
        case FloatParameterType::CursorSpeed:
            preferences->UpdateCursorSpeed(value);
            break;
    }
}

}  // namespace Game::Settings
