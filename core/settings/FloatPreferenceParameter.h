#pragma once
// A float setting. The three in the game are the music and effects volumes (0..1, applied as
// decibels on the mixer) and the cursor speed (0..1, kept on PlayerPreferences for the virtual
// mouse and the level camera).
#include <cstdint>
#include <string>

#include "core/settings/PreferenceParameter.h"
#include "engine/base/Reflect.h"

namespace Game::Settings {

enum class FloatParameterType : std::int32_t {
    MusicVolume = 0,
    SfxVolume = 1,
    CursorSpeed = 2,
};

// The member's name ("MusicVolume"), or its number for a value outside the list.
std::string ToString(FloatParameterType type);

class FloatPreferenceParameter : public PreferenceParameter<float> {
public:
    static constexpr const char* kAssetKind = "FloatPreferenceParameter";

    FloatParameterType parameter = FloatParameterType::MusicVolume;
    float defaultValue = 1;

    ENGINE_FIELDS(FloatPreferenceParameter, key, parameter, defaultValue)

    std::string parameterName() const override { return ToString(parameter); }
    float Default() const override { return defaultValue; }
    void Set(float value) override;
    float Get() override;
    // Reads the value and applies it through the settings service: a volume goes to the
    // mixer, the cursor speed to PlayerPreferences::CurrentCursorSpeedValue.
    void ExecuteParameterBehaviour() override;
};

}  // namespace Game::Settings
