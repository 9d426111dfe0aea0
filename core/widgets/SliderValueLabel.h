#pragma once
// Shows a slider's value beside it as a whole percentage of its range ("70%"), kept current
// as the slider moves, however it is moved (drag, keys, a setting loaded into it).
#include <string>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Game {

class SliderValueLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> label;

    void Start() override;
    void Update() override;

    // 0..1 as "0%".."100%", rounded to the nearest whole percent.
    static std::string Format(float normalized);

private:
    void Show();

    float shown_ = -1;
};

}  // namespace Game
