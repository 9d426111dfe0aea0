#pragma once
// Binds a float setting to the slider on its object: the slider shows the stored value each
// time it becomes active, and every change of the slider stores the value (the preferences
// file is written at once) and applies it. The slider's range is its own.
#include <memory>

#include "core/settings/FloatPreferenceParameter.h"
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Slider.h"

namespace Game::Settings {

class FloatPlayerPreferenceSlider : public Engine::Component {
public:
    std::shared_ptr<FloatPreferenceParameter> parameter;
    // The slider on this object when left empty.
    Engine::Ref<Engine::Slider> slider;

    void Awake() override;
    void OnEnable() override;

private:
    void OnValueChanged(float value);
};

}  // namespace Game::Settings
