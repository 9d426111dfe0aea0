#include "core/settings/FloatPlayerPreferenceSlider.h"

#include "engine/base/Log.h"

namespace Game::Settings {

void FloatPlayerPreferenceSlider::Awake() {
    if (!slider) slider = GetComponent<Engine::Slider>();
    if (!slider) {
        Engine::Log::Error("The setting slider has no slider on its object", GetName());
        return;
    }
    if (!parameter) Engine::Log::Error("The setting slider has no setting", GetName());
    slider->onValueChanged.Subscribe(*this, [this](float value) { OnValueChanged(value); });
}

void FloatPlayerPreferenceSlider::OnEnable() {
    // Showing the value is not a change by the player: it must not store anything.
    if (slider && parameter) slider->SetValueWithoutNotify(parameter->Get());
}

void FloatPlayerPreferenceSlider::OnValueChanged(float value) {
    if (parameter) parameter->Set(value);
}

}  // namespace Game::Settings
