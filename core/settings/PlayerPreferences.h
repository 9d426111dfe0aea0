#pragma once
// The settings service (below "Global"): applies every setting once when it starts, so the
// stored volumes and cursor speed are in force before the first scene change; each setting
// applies itself again whenever it is set.
//
// The cursor speed (0..1, 1 on a fresh install) is kept here for the input side and the level
// camera: read CurrentCursorSpeedValue(), or listen to onCursorSpeedChanged. The service hands
// it to the gamepad's virtual mouse itself (CustomVirtualMouseInput's cursor-speed source).
#include <memory>
#include <vector>

#include "core/settings/PreferenceParameter.h"
#include "engine/object/Component.h"
#include "engine/base/Event.h"
#include "foundation/utils/IService.h"

namespace Game::Settings {

class PlayerPreferences : public Engine::Component, public Quellis::Utils::ServiceLocatorPattern::IService {
public:
    // The mixer's exposed parameters the volumes go to.
    static constexpr const char* kMusicVolumeParameter = "MusicVolume";
    static constexpr const char* kEffectsVolumeParameter = "EffectsVolume";

    // Started in this order.
    std::vector<std::shared_ptr<BasePreferenceParameter>> parameters;

    // Raised after the cursor speed is applied (at start and on every change), with the value.
    Engine::Event<float> onCursorSpeedChanged;

    void Awake() override;
    void Start() override;

    // volume 0..1 to 20 x log10(volume) dB on the world's mixer; 0 is silence (-80 dB).
    void UpdateMixerMusicVolume(float volume);
    void UpdateMixerEffectsVolume(float volume);
    void UpdateCursorSpeed(float value);
    // 0 until the cursor-speed setting is applied.
    float CurrentCursorSpeedValue() const { return currentCursorSpeedValue; }

private:
    float currentCursorSpeedValue = 0;
};

}  // namespace Game::Settings
