#pragma once
// A text setting. The game has none yet.
// Its parameter type has no members, so its key is "PlayerPreference_" followed by the
// number of its parameter.
#include <cstdint>
#include <string>

#include "core/settings/PreferenceParameter.h"
#include "engine/base/Reflect.h"

namespace Game::Settings {

enum class StringParameterType : std::int32_t {};

class StringPreferenceParameter : public PreferenceParameter<std::string> {
public:
    static constexpr const char* kAssetKind = "StringPreferenceParameter";

    StringParameterType parameter{};
    std::string defaultValue;

    ENGINE_FIELDS(StringPreferenceParameter, key, parameter, defaultValue)

    std::string parameterName() const override { return std::to_string(static_cast<std::int32_t>(parameter)); }
    std::string Default() const override { return defaultValue; }
    void Set(std::string value) override;
    std::string Get() override;
    // Reads the value; nothing applies it.
    void ExecuteParameterBehaviour() override { Get(); }
};

}  // namespace Game::Settings
