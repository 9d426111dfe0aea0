#pragma once
// Test builds: the smoothed frame time and frame rate, as a line of text over the top of the
// screen.
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Quellis::Utils::FPS {

class FPSDisplay : public Engine::Component {
public:
    static constexpr float kSmoothing = 0.1f;  // share of each new frame time in the average

    Engine::Color labelColor = Engine::Color::White();
    float deltaTime = 0;  // smoothed frame time, seconds

    void Start() override;
    void Update() override;
    void LateUpdate() override;  // the read-out is drawn once the frame's updates are done

    // "16.7 ms (60 fps)" for the current average.
    std::string LabelText() const;
};

}  // namespace Quellis::Utils::FPS
