#pragma once
// A paging arrow of the map. The back arrow is usable away from the first zone; the forward
// arrow while the next zone is unlocked and this is not the last zone. A usable arrow is
// opaque and takes the pointer; the other is half transparent and lets it through.
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {
struct ZoneTag;
}

namespace Game::UI::MainMenu {

class DisplayZonesController;

class MainMenuZoneArrow : public Engine::Component {
public:
    static constexpr float kDisabledAlpha = 0.5f;

    Engine::Ref<DisplayZonesController> displayZonesController;
    bool isBackButton = false;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // found on the arrow's object when not set

    void Awake() override;
    void OnDestroy() override;

    bool IsUsable() const { return usable; }

private:
    void OnZoneChanged(const ZoneTag* zone);

    std::uint64_t subscription = 0;
    bool usable = true;
};

}  // namespace Game::UI::MainMenu
