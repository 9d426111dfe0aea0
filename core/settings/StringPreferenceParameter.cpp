/*
 * Keeps a text under the setting's key, using the std::string overloads of the serialization; Set
 * reads the text back once but applies it to nothing.
 */
#include "core/settings/StringPreferenceParameter.h"

#include "core/settings/PlayerPreferencesSerialization.h"

namespace Game::Settings {

void StringPreferenceParameter::Set(std::string value) {
    PlayerPreferencesSerialization::Set(Key(), value);
    ExecuteParameterBehaviour();
}

std::string StringPreferenceParameter::Get() { return PlayerPreferencesSerialization::Get(Key(), Default()); }

}  // namespace Game::Settings
