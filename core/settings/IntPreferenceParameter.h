#pragma once
// An integer setting. The game has none yet.
// Its parameter type has no members, so its key is "PlayerPreference_" followed by the
// number of its parameter.
#include <cstdint>
#include <string>

#include "core/settings/PreferenceParameter.h"
#include "engine/base/Reflect.h"

namespace Game::Settings {

enum class IntParameterType : std::int32_t {};

class IntPreferenceParameter : public PreferenceParameter<int> {
public:
    static constexpr const char* kAssetKind = "IntPreferenceParameter";

    IntParameterType parameter{};
    int defaultValue = 0;

    ENGINE_FIELDS(IntPreferenceParameter, key, parameter, defaultValue)

    std::string parameterName() const override { return std::to_string(static_cast<std::int32_t>(parameter)); }
    int Default() const override { return defaultValue; }
    void Set(int value) override;
    int Get() override;
    // Reads the value; nothing applies it.
    void ExecuteParameterBehaviour() override { Get(); }
};

}  // namespace Game::Settings
