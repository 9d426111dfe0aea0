#include "core/widgets/SliderValueLabel.h"

#include <algorithm>
#include <cmath>

namespace Game {

std::string SliderValueLabel::Format(float normalized) {
    const float clamped = std::clamp(std::isfinite(normalized) ? normalized : 0.0f, 0.0f, 1.0f);
    return std::to_string(static_cast<int>(std::lround(clamped * 100))) + "%";
}

void SliderValueLabel::Start() { Show(); }

// Polled rather than subscribed: a value set without notice (a setting read back into the
// slider) shows too.
void SliderValueLabel::Update() { Show(); }

void SliderValueLabel::Show() {
    Engine::Slider* s = slider.Get();
    Engine::Text* text = label.Get();
    if (!s || !text) return;
    const float value = s->normalizedValue();
    if (value == shown_) return;
    shown_ = value;
    text->SetText(Format(value));
}

}  // namespace Game
