/*
 * Stores and reads the flag under the setting's key; Set then runs the parameter's behaviour,
 * which merely reads the value back.
 */
#include "core/settings/BoolPreferenceParameter.h"

#include "core/settings/PlayerPreferencesSerialization.h"

namespace Game::Settings {

void BoolPreferenceParameter::Set(bool value) {
    PlayerPreferencesSerialization::Set(Key(), value);
    ExecuteParameterBehaviour();
}

bool BoolPreferenceParameter::Get() { return PlayerPreferencesSerialization::Get(Key(), Default()); }

}  // namespace Game::Settings
