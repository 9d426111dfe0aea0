#pragma once
// Opens and closes the settings view on the "Pause" action.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "foundation/canvasviews/View.h"

namespace Game {

class SettingsMenuController : public Engine::Component {
public:
    static constexpr const char* kPauseAction = "Pause";

    Engine::Ref<Quellis::CanvasViews::View> view;

    void Awake() override;
    void OnDestroy() override;

    // Visible: one step back in the views; otherwise the settings view replaces the current one.
    void Toggle();

private:
    std::uint64_t pauseCallback = 0;
};

}  // namespace Game
