/*
 * Keeps an integer under the setting's key, reading the asset's default while none is stored; Set
 * applies nothing beyond storing it.
 */
#include "core/settings/IntPreferenceParameter.h"

#include "core/settings/PlayerPreferencesSerialization.h"

namespace Game::Settings {

void IntPreferenceParameter::Set(int value) {
    PlayerPreferencesSerialization::Set(Key(), value);
    ExecuteParameterBehaviour();
}

int IntPreferenceParameter::Get() { return PlayerPreferencesSerialization::Get(Key(), Default()); }

}  // namespace Game::Settings
