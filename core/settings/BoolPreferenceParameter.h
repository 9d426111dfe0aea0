#pragma once
// A true-or-false setting (stored as the integer 1 or 0). The game has none yet.
// Its parameter type has no members, so its key is "PlayerPreference_" followed by the
// number of its parameter.
#include <cstdint>
#include <string>

#include "core/settings/PreferenceParameter.h"
#include "engine/base/Reflect.h"

namespace Game::Settings {

enum class BoolParameterType : std::int32_t {};

class BoolPreferenceParameter : public PreferenceParameter<bool> {
public:
    static constexpr const char* kAssetKind = "BoolPreferenceParameter";

    BoolParameterType parameter{};
    bool defaultValue = false;

    ENGINE_FIELDS(BoolPreferenceParameter, key, parameter, defaultValue)

    std::string parameterName() const override { return std::to_string(static_cast<std::int32_t>(parameter)); }
    bool Default() const override { return defaultValue; }
    void Set(bool value) override;
    bool Get() override;
    // Reads the value; nothing applies it.
    void ExecuteParameterBehaviour() override { Get(); }
};

}  // namespace Game::Settings
