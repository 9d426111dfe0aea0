#pragma once
// A panel of the map shown only on the first zone: on each zone change it fades in there and
// out elsewhere.
#include <cstdint>

#include "engine/anim/Tween.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {
struct ZoneTag;
}

namespace Game::UI::MainMenu {

class DisplayZonesController;

class VisibleCanvasGroupOnlyOnFirstArea : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    Engine::Ref<DisplayZonesController> displayZonesController;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // found on its own object when not set

    void Awake() override;
    void OnDestroy() override;

private:
    void OnZoneChanged(const ZoneTag* zone);

    std::uint64_t subscription = 0;
    Engine::TweenHandle tween;
};

}  // namespace Game::UI::MainMenu
