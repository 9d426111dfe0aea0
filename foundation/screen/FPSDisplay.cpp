/*
 * Averages the frame time in Update and draws it as text in LateUpdate, with deltaTime as the
 * value passed between them.
 */
#include "foundation/screen/FPSDisplay.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/ImmediateLabel.h"

namespace Quellis::Utils::FPS {

void FPSDisplay::Start() { Engine::Log::Warning("FPS Display must be on test builds only."); }

// Unscaled time keeps the reading true when the time scale is changed. Each frame closes a tenth
// of the gap: from 0.010 s, a 0.020 s frame gives 0.011 s.
void FPSDisplay::Update() { deltaTime += (Engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing; }

std::string FPSDisplay::LabelText() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime) * 1000.0,
                  1.0 / static_cast<double>(deltaTime));
    return text;
}

void FPSDisplay::LateUpdate() {
    const int w = Engine::Screen::width(), h = Engine::Screen::height();
    // Integer arithmetic, rounded down: a height of 1080 gives lines of 21 pixels.
    const int lineHeight = h * 2 / 100;
    // Screen rectangles are y up: the top strip starts one line below the top edge.
    Engine::ImmediateLabel::Draw({0, static_cast<float>(h - lineHeight), static_cast<float>(w),
                                  static_cast<float>(lineHeight)},
                                 LabelText(), lineHeight, labelColor);
}

}  // namespace Quellis::Utils::FPS
